// Hand-made WK1 records for tests of the worksheet viewer: each function returns one record,
// framed as opcode, body length and body, low byte first.
#pragma once

#include <cstdint>
#include <string>

namespace vorelkaw::testing::sheet_bytes {

std::string Record(uint16_t opcode, const std::string& body);
std::string Bof();  // version 0x0406
std::string Eof();
std::string Label(uint16_t column, uint16_t row, char prefix, const std::string& text);
std::string Integer(uint16_t column, uint16_t row, int16_t value, uint8_t format = 0x80);
std::string Number(uint16_t column, uint16_t row, double value, uint8_t format = 0x80);
std::string ColumnWidth(uint16_t column, uint8_t width);
std::string Header(const std::string& text);
std::string Footer(const std::string& text);

}  // namespace vorelkaw::testing::sheet_bytes
