#include "entry/reserved_output.h"

namespace vorelkaw {

StatusCode ReservedOutput::Reserve(const char* outputName, TempNaming naming) {
  if (outputName == nullptr) return ST_NO_OUTPUT_NAME;
  const size_t size = TempNameSize(platform_, outputName);
  if (size > kMaxBlockSize) return ST_CANT_CREATE_OUTPUT;
  BlockPtr<char> name(static_cast<char*>(MemAlloc(platform_, static_cast<uint32_t>(size))));
  if (name == nullptr) return ST_OUT_OF_MEMORY;
  int handle = -1;
  if (StatusCode status = MakeTempName(platform_, name.get(), outputName, naming, handle);
      status != ST_OK) {
    return status;
  }
  name_ = std::move(name);
  handle_ = handle;
  return ST_OK;
}

StatusCode ReservedOutput::PutInPlace(FileLayer& files, const char* outputName,
                                      const FileAttributes& attributes) {
  // The rename moves whatever the name now denotes: a file put there in place of ours must not
  // become the output.
  if (!platform_.IsOpenFileAt(handle_, name_.get())) {
    Discard();
    return ST_CANT_CREATE_OUTPUT;
  }
  platform_.ApplyAttributes(handle_, attributes);
  const int closed = platform_.Close(handle_);
  handle_ = -1;
  // A close can report what the system could not write back: the file is not to be trusted.
  if (closed != 0) {
    Discard();
    return ST_WRITE_ERROR;
  }
  if (RenameFile(platform_, files, name_.get(), outputName) != 0) {
    Discard();
    return ST_NO_OUTPUT_NAME;
  }
  name_.reset();
  return ST_OK;
}

void ReservedOutput::Discard() {
  if (handle_ >= 0) (void)platform_.Close(handle_);
  handle_ = -1;
  if (name_ != nullptr) (void)RemoveFile(platform_, name_.get());
  name_.reset();
}

}  // namespace vorelkaw
