// The output driver interface: the six operations an output format provides. The conversion
// driver and the running-text reader never write the output themselves; they call the driver
// that the format number selects.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>

#include "support/status.h"

namespace vorelkaw {

struct ConversionState;
class Table;

// The attribute bits of a cell's text, as putCell receives them.
inline constexpr uint16_t kAttributeBold = 1;
inline constexpr uint16_t kAttributeItalic = 2;
inline constexpr uint16_t kAttributeUnderline = 4;
inline constexpr uint16_t kAttributeLarge = 8;

// What a driver keeps between its operations during one conversion, beyond the output file:
// made by its `open` in the state's OutputSessionSlot, ended by its `close` or with the state.
class OutputSession {
 public:
  virtual ~OutputSession() = default;
};

// Room inside the ConversionState for the driver's session, so that starting one takes no
// allocation that could fail, and no allocation at all.
class OutputSessionSlot {
 public:
  static constexpr size_t kCapacity = 20480;

  OutputSessionSlot() = default;
  OutputSessionSlot(const OutputSessionSlot&) = delete;
  OutputSessionSlot& operator=(const OutputSessionSlot&) = delete;
  ~OutputSessionSlot() { Reset(); }

  // Ends the session there is and makes a new T(arguments...) in its place.
  template <typename T, typename... Arguments>
  T& Emplace(Arguments&... arguments) {
    static_assert(sizeof(T) <= kCapacity && alignof(T) <= alignof(std::max_align_t));
    Reset();
    T* session = ::new (storage_.data()) T(arguments...);
    session_ = session;
    return *session;
  }

  // Ends the session, if there is one.
  void Reset() {
    if (session_ != nullptr) session_->~OutputSession();
    session_ = nullptr;
  }

  // The session as the T that Emplace made. Requires: one was made and not reset.
  template <typename T>
  T& As() const {
    return static_cast<T&>(*session_);
  }
  bool empty() const { return session_ == nullptr; }

 private:
  alignas(std::max_align_t) std::array<std::byte, kCapacity> storage_;
  OutputSession* session_ = nullptr;
};

class OutputDriver {
 public:
  virtual ~OutputDriver() = default;

  // Creates the file `name`: ST_NO_OUTPUT_NAME for a null name, ST_CANT_CREATE_OUTPUT.
  virtual StatusCode open(ConversionState& state, const char* name) = 0;
  virtual StatusCode close(ConversionState& state) = 0;
  // Writes the prologue; `widths` holds the 40 column widths.
  virtual StatusCode begin(ConversionState& state, int16_t columns, int16_t rows,
                           const int16_t* widths) = 0;
  // One cell; a null or empty text writes nothing and returns ST_OK.
  virtual StatusCode putCell(ConversionState& state, const char* text, int16_t column, int16_t row,
                             int16_t kind, int16_t width, uint16_t attributes) = 0;
  // A table region whose first row is a header (HasHeaderRow), called in pass 2 once its cells
  // went out through putCell from worksheet row `firstRow` on. A format without tables of its
  // own keeps this default, which does nothing.
  virtual StatusCode putTable(ConversionState& /*state*/, const Table& /*table*/,
                              int16_t /*firstRow*/) {
    return ST_OK;
  }
  virtual StatusCode end(ConversionState& state) = 0;
  // Refuses a worksheet too large for the format; note the row count comes first.
  virtual StatusCode checkLimits(ConversionState& state, int16_t rows, int16_t columns) = 0;
};

}  // namespace vorelkaw
