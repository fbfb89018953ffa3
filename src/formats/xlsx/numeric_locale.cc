#include "formats/xlsx/numeric_locale.h"

#ifndef _WIN32
namespace vorelkaw {

NumericLocale::NumericLocale() {
  // A copy of the thread's locale with only the numeric part replaced.
  locale_t current = duplocale(uselocale(locale_t{}));
  if (current == locale_t{}) return;
  locale_ = newlocale(LC_NUMERIC_MASK, "C", current);
  if (locale_ == locale_t{}) freelocale(current);
}

NumericLocale::~NumericLocale() {
  if (valid()) freelocale(locale_);
}

NumericLocale::Scope::Scope(const NumericLocale& locale)
    : previous_(locale.valid() ? uselocale(locale.locale_) : locale_t{}) {}

NumericLocale::Scope::~Scope() {
  if (previous_ != locale_t{}) uselocale(previous_);
}

}  // namespace vorelkaw
#endif
