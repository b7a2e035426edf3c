"""Writes a CSV word list's rows as the one sheet of an .xlsx workbook, with
openpyxl (Debian's python3-openpyxl), so that a benchmark can read the same
list both ways.
    python3 bench/list_xlsx.py LIST.csv LIST.xlsx
"""
import csv
import sys

from openpyxl import Workbook

book = Workbook(write_only=True)
sheet = book.create_sheet("Words")
with open(sys.argv[1], newline="", encoding="utf-8") as rows:
    for row in csv.reader(rows):
        sheet.append(row)
book.save(sys.argv[2])
