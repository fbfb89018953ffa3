"""Prints what a reader of today's formats finds in a file, one fact per line, fields separated
by tabs and every text as the hex of its UTF-8 bytes, for the reader tests to compare.

  read_back.py xlsx FILE   openpyxl: sheets, cell styles, header, footer, column widths, tables,
                           page setup, created and modified times, every cell
  read_back.py csv FILE    Python's csv module: every line's field count, every non-empty field
"""
import csv
import sys


def hexed(text):
    return (text or "").encode("utf-8").hex()


def read_workbook(path):
    import openpyxl

    workbook = openpyxl.load_workbook(path)
    sheet = workbook.active
    print("sheets", len(workbook.worksheets), hexed(sheet.title), sep="\t")
    print("styles", len(workbook._cell_styles), sep="\t")
    print("header", hexed(sheet.oddHeader.center.text), sep="\t")
    print("footer", hexed(sheet.oddFooter.center.text), sep="\t")
    for letter, dimension in sheet.column_dimensions.items():
        if dimension.width:
            index = openpyxl.utils.column_index_from_string(letter) - 1
            print("width", index, repr(float(dimension.width)), sep="\t")
    for table in sheet.tables.values():
        print("table", hexed(table.displayName), table.ref, int(table.autoFilter is not None),
              int(table.headerRowCount != 0), sep="\t")
    setup = sheet.page_setup
    print("page", setup.orientation or "default", int(bool(sheet.sheet_properties.pageSetUpPr.fitToPage)),
          setup.fitToWidth if setup.fitToWidth is not None else 1,
          setup.fitToHeight if setup.fitToHeight is not None else 1, sep="\t")
    print("times", workbook.properties.created.isoformat(), workbook.properties.modified.isoformat(),
          sep="\t")
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            is_text = isinstance(cell.value, str)
            value = hexed(cell.value) if is_text else repr(float(cell.value))
            font = cell.font
            print("cell", cell.row - 1, cell.column - 1, "s" if is_text else "n", value,
                  hexed(cell.number_format), int(bool(font.b)), int(bool(font.i)),
                  font.u or "none", repr(float(font.sz)), cell.alignment.horizontal or "none",
                  sep="\t")


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as stream:
        for row_index, fields in enumerate(csv.reader(stream, strict=True)):
            print("line", row_index, len(fields), sep="\t")
            for column, field in enumerate(fields):
                if field:
                    print("cell", row_index, column, hexed(field), sep="\t")


if __name__ == "__main__":
    {"xlsx": read_workbook, "csv": read_csv}[sys.argv[1]](sys.argv[2])
