"""Small documents in the intermediate format for the tests, built from their parts."""

ESC, GS, RS, US = b"\x1b", b"\x1d", b"\x1e", b"\x1f"


def code(name: str, *parameters: str) -> bytes:
    """One escape sequence: ESC GS, the three-letter code, its parameters split by US, RS."""
    return ESC + GS + name.encode("ascii") + US.join(p.encode("latin-1") for p in parameters) + RS


def line(words: str = "") -> bytes:
    """A line of running text with its hard line end."""
    return words.encode("latin-1") + code("HNL")


def table(rows: list[list[str]]) -> bytes:
    """A table region: cells end at TAB, rows at HNL, between the "table" and "endtable" notes."""
    columns = max(len(row) for row in rows)
    body = code("CMT", f"table 1 1 3 {columns}")
    for row in rows:
        body += code("TAB").join(cell.encode("latin-1") for cell in row) + code("HNL")
    return body + code("CMT", "endtable")


def document(*parts: bytes) -> bytes:
    return b"".join(parts)


def slow_document() -> bytes:
    """A document that takes the library a while: bold switched on and off many times."""
    return (code("BBT") + code("EBT")) * 400_000 + line("slow")
