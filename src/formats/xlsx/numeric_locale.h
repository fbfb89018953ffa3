// The workbook library writes numbers with the C library's formatting, which follows the
// thread's locale: under a locale with a decimal comma it would write "0,5" into the XML, which
// no reader accepts. Each call into the library runs with the C numeric conventions on the
// calling thread only, so the host's locale elsewhere, and other threads, stay untouched.
#pragma once

#include <locale.h>

namespace vorelkaw {

#ifdef _WIN32
// The Windows build of the library writes its numbers with a conversion of its own that no
// locale changes, so there is nothing to put in force.
class NumericLocale {
 public:
  bool valid() const { return true; }

  class Scope {
   public:
    explicit Scope(const NumericLocale& /*locale*/) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };
};
#else

// The thread's locale with the numeric conventions of C, made once per conversion.
class NumericLocale {
 public:
  NumericLocale();
  ~NumericLocale();
  NumericLocale(const NumericLocale&) = delete;
  NumericLocale& operator=(const NumericLocale&) = delete;

  // False when the locale could not be made (no memory).
  bool valid() const { return locale_ != locale_t{}; }

  // Puts the C numeric conventions in force on this thread for the scope's life.
  class Scope {
   public:
    explicit Scope(const NumericLocale& locale);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    locale_t previous_;
  };

 private:
  locale_t locale_{};
};
#endif

}  // namespace vorelkaw
