#!/usr/bin/env python3
"""Writes the golden name database files that pin the format of Orvanta.vesk.

The bytes are built here from the format's description alone, never by the program's writer,
so that a change of the format in the program fails the tests that read and write these files
(tests/engine/DatabaseFormatTest.cpp). Run it from anywhere; it writes next to itself:

    python3 tests/data/make_golden.py

The format (all text single-byte Windows-1251, numbers little-endian):

    header   10 bytes: the ASCII bytes "Vesk", the byte 2, the byte "0" (0x30), the planned
             count (16 bits), the extension table's length (8 bits), the folder's length
             (8 bits)
    folder   the scrambled working folder, ending with "/"
    table    the extensions without dots, joined with CR (0x0D), stored plain; absent when
             its length is 0
    records  to the end of the file, one per renamed file: the name's length (8 bits), the
             extension number (8 bits; 0 no extension, k the k-th extension of the table),
             the scrambled former base name

Scrambling a byte string: reverse the bytes; then swap the bytes of each pair of positions
(0,1), (2,3), ... (a last odd byte stays); then rotate every byte left by 3 bits.
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


def cp1251(text):
    return text.encode("cp1251")


def scramble(data):
    data = bytearray(reversed(data))
    for i in range(0, len(data) - 1, 2):
        data[i], data[i + 1] = data[i + 1], data[i]
    return bytes(((b << 3) | (b >> 5)) & 0xFF for b in data)


def database(folder, extensions, planned, records, tail=b""):
    """folder and the names in Windows-1251 bytes; records as (name, extension number)."""
    table = b"\r".join(extensions)
    assert len(folder) <= 255 and len(table) <= 255
    header = b"Vesk" + bytes([2]) + b"0" + planned.to_bytes(2, "little")
    header += bytes([len(table), len(folder)])
    body = scramble(folder) + table
    for name, number in records:
        assert len(name) <= 255
        body += bytes([len(name), number]) + scramble(name)
    return header + body + tail


def long_name():
    # 255 bytes in which neighbouring bytes differ, so that any other permutation shows.
    alphabet = cp1251("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZабвгдеёжзийклмнопрстуфхцчшщъыьэюя")
    return bytes(alphabet[(i * 7) % len(alphabet)] for i in range(255))


GOLDEN = {
    # No file was renamed: header, folder, nothing else.
    "empty.vesk": database(cp1251("/home/Empty/"), [], 0, []),
    # Several extensions (sorted), Cyrillic names, a name without extension; five files were
    # planned and one rename failed.
    "typical.vesk": database(
        cp1251("/home/user/Документы/"),
        [b"doc", b"jpg", b"txt"],
        5,
        [
            (cp1251("Щука"), 3),
            (cp1251("Отчёт 2012"), 1),
            (cp1251("Жук"), 0),
            (cp1251("Фото на море"), 2),
        ],
    ),
    # Names of odd length, of one byte, of none and of 255 bytes; a planned count whose two
    # bytes differ.
    "lengths.vesk": database(
        cp1251("/tmp/Длинные имена/"),
        [b"txt"],
        0x0102,
        [
            (cp1251("Щукин"), 1),
            (cp1251("я"), 0),
            (b"", 1),
            (long_name(), 1),
            (cp1251("Ёж"), 0),
        ],
    ),
    # The last record is cut short: it claims 9 bytes of name and has 3.
    "cut-short.vesk": database(
        cp1251("/srv/Архив/"),
        [b"txt"],
        2,
        [(cp1251("Щука"), 1)],
        tail=bytes([9, 1]) + scramble(cp1251("Жук")),
    ),
}

if __name__ == "__main__":
    for name, data in GOLDEN.items():
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(data)
