#!/usr/bin/env python3
"""Writes the sample documents of this folder in the Rovu-dur-Odoz intermediate format.

Run it from anywhere: `python3 examples/make_examples.py` rewrites letter.rdo, report.rdo and
european.rdo beside this script. The output is deterministic, so the committed files only change
when this script does.
"""

import pathlib

ESC, GS, RS, US = b"\x1b", b"\x1d", b"\x1e", b"\x1f"


def code(name, *params):
    """One escape sequence: ESC GS, the three-letter code, its parameters split by US, RS."""
    return ESC + GS + name.encode("ascii") + US.join(p.encode("latin-1") for p in params) + RS


def text(words):
    return words.encode("latin-1")


def line(words=""):
    """A line of running text that ends with a hard line end."""
    return text(words) + code("HNL")


def bold(words):
    return code("BBT") + text(words) + code("EBT")


def header(words):
    # HFX's second parameter 5 makes the text the page header; any value but 4 and 5, a footer.
    return code("HF1", "0", "0", "0", "0", "0", "0") + text(words) + code("HFX", "0", "5")


def footer(words):
    return code("HF1", "0", "0", "0", "0", "0", "0") + text(words) + code("HFX", "0", "2")


def tab_settings(stops, kinds):
    """NTB: a 256-position tab-stop bitmap as 32 hex bytes, then 20 parameters of two kind digits.

    kinds[n] is the alignment of the column that begins at the n-th tab stop (2 = right aligned,
    1 = centred, 0 = left); the first column of a table is always left aligned.
    """
    bitmap = bytearray(32)
    for position in stops:
        bitmap[position // 8] |= 0x80 >> (position % 8)
    digits = list(kinds) + [0] * (40 - len(kinds))
    kind_params = [str(digits[2 * i] * 10 + digits[2 * i + 1]) for i in range(20)]
    return code("NTB", *[f"{byte:02x}" for byte in bitmap], *kind_params)


def table(column_count, rows):
    """A table region: cells end at TAB, rows at HNL, between the "table" and "endtable" notes."""
    body = code("CMT", f"table 1 1 3 {column_count}")
    for row in rows:
        body += code("TAB").join(text(cell) for cell in row) + code("HNL")
    return body + code("CMT", "endtable")


def letter():
    return b"".join([
        header("Harbour Row Trading Ltd - 14 Harbour Row - Port Sellin"),
        footer("Registered in Port Sellin, company no. 4471093"),
        line("Harbour Row Trading Ltd"),
        line("14 Harbour Row"),
        line("Port Sellin"),
        line(),
        line("Ms Adaeze Okafor"),
        line("Okafor Ceramics"),
        line("3 Kiln Lane, Westmarch"),
        line(),
        line("12 March 2024"),
        line(),
        bold("Your order of 28 February") + code("HNL"),
        line(),
        line("Dear Ms Okafor,"),
        line(),
        text("thank you for your order of glazed tiles, which left our warehouse") + code("SNL"),
        text("this morning. The carrier expects to deliver it on Thursday; the") + code("SNL"),
        text("driver will call you an hour before arrival.") + code("HNL"),
        line(),
        text("The second pallet of the blue series is still being fired. We will") + code("SNL"),
        text("send it on as soon as it has passed inspection, at no extra cost") + code("SNL"),
        text("to you.") + code("HNL"),
        line(),
        line("Yours sincerely,"),
        line(),
        line("Tomas Reinholt"),
        code("ITO") + text("Dispatch") + code("ITF") + code("HNL"),
    ])


def report():
    right_aligned_figures = tab_settings([0, 14, 28, 42, 56], [2, 2, 2, 2])
    return b"".join([
        header("Annual report 2023"),
        footer("Confidential - for the board only"),
        code("CPS", "14") + bold("Annual report 2023") + code("CPS", "10") + code("HNL"),
        line(),
        text("Sales grew in every region but the South, where the loss of one") + code("SNL"),
        text("large customer cost us a fifth of the year's turnover.") + code("HNL"),
        line(),
        bold("Sales by region") + code("HNL"),
        right_aligned_figures,
        table(4, [
            ["Region", "2022", "2023", "Change"],
            ["North", "$412,500.00", "$468,250.75", "13.5%"],
            ["East", "$388,100.00", "$401,900.25", "3.6%"],
            ["South", "$295,400.00", "$236,320.00", "(20.0%)"],
            ["West", "$199,750.50", "$214,002.10", "7.1%"],
            ["Total", "$1,295,750.50", "$1,320,473.10", "1.9%"],
        ]),
        line(),
        bold("Costs and result") + code("HNL"),
        right_aligned_figures,
        table(3, [
            ["Item", "2022", "2023"],
            ["Salaries", "612,000", "648,500"],
            ["Rent", "96,000", "96,000"],
            ["Travel", "18,250", "21,400"],
            ["Currency losses", "(4,320)", "(12,875)"],
            ["Write-offs", "(1,200.50)", "(980.25)"],
            ["Headcount", "31", "33"],
        ]),
        line(),
        line("Figures in parentheses are losses. All amounts in dollars."),
    ])


def european():
    right_aligned_figures = tab_settings([0, 20, 34, 46], [2, 2, 2])
    return b"".join([
        # The document's number conventions: decimal comma, full stop between thousands, and the
        # currency symbol after the amount.
        code("XDS", ","),
        code("XTS", "."),
        code("XCS", "kr"),
        code("XCP", "1"),
        header("Prisliste 2024 - Fjordhandel A/S"),
        footer("Alle priser er inkl. moms"),
        bold("Prisliste 2024") + code("HNL"),
        line(),
        line("Gaelder fra 1. april 2024."),
        line(),
        right_aligned_figures,
        table(4, [
            ["Vare", "Pris", "Rabat", "Lager"],
            ["Kaffe, 500 g", "64,95 kr", "5%", "1.240"],
            ["Te, 100 breve", "39,50 kr", "12,5%", "860"],
            ["Kakao, 250 g", "42,00 kr", "0%", "35"],
            ["Kaffemaskine", "1.499,00 kr", "7,5%", "12"],
            ["Returneret vare", "-120,00 kr", "", "-3"],
        ]),
        line(),
        line("Samlet lagervaerdi: 98.412,35 kr"),
        line("12.345,678"),
    ])


def main():
    folder = pathlib.Path(__file__).resolve().parent
    for name, document in [("letter", letter), ("report", report), ("european", european)]:
        (folder / f"{name}.rdo").write_bytes(document())


if __name__ == "__main__":
    main()
