// What a cell text becomes in any output format: a label, or a number with its value and WK1
// display format. Recognition edits its text, so this works on a private copy.
#pragma once

#include "cells/common_number.h"
#include "cells/number_recognition.h"
#include "sheet/separator_settings.h"
#include "support/platform.h"
#include "support/status.h"

namespace vorelkaw {

// Classifies a private copy of `text` under `separators` into `value`; `text` is never modified.
// Returns ST_OK, or ST_OUT_OF_MEMORY when a text too long for the local copy (over 253 bytes; the
// readers never deliver one) cannot be copied into a block of `platform`.
// Requires: `text` is NUL-terminated and not empty.
StatusCode ClassifyCell(Platform& platform, const SeparatorSettings& separators, const char* text,
                        CellValue& value);

// ClassifyCell for many texts under the same separators, which it reads once: they must not
// change while the classifier is in use.
class CellClassifier {
 public:
  CellClassifier(Platform& platform, const SeparatorSettings& separators)
      : platform_(platform), separators_(separators), common_(ReadCommonConventions(separators)) {}

  // As ClassifyCell.
  StatusCode Classify(const char* text, CellValue& value) const {
    // The common amounts are read where they lie, without the copy recognition edits.
    if (ReadCommonNumber(text, common_, value)) return ST_OK;
    return ClassifyUncommon(text, value);
  }

 private:
  // Classify for a text the one-pass reading turned down: full recognition on a copy. Never
  // inlined, so that a caller flattened for the common amounts takes in neither the copy's large
  // frame nor full recognition.
  [[gnu::noinline]] StatusCode ClassifyUncommon(const char* text, CellValue& value) const;

  Platform& platform_;
  const SeparatorSettings& separators_;
  CommonConventions common_;
};

}  // namespace vorelkaw
