# Writes formats.xlsx: on its sheet Formats, a number format code in A and a
# value in B shown through that code, one format a row; formats.csv is
# LibreOffice Calc's CSV of it in US English (see README.md). openpyxl
# writes a float with 16 significant digits; a Spelled value is written as
# its text instead, as a program that keeps 17 digits writes it.
import datetime
import re
import zipfile

from openpyxl import Workbook


class Spelled(str):
    """A number written in the sheet's XML exactly as this text."""

rows = [
    ("General", 22), ("General", 3.5), ("General", 0.30000000000000004), ("General", 12345.678901234567),
    ("General", 1e20), ("General", 1.5e-10), ("General", 1234567890123456), ("General", -0.000012345),
    ("General", 1e15), ("General", 999999999999999.9), ("General", 2**53), ("General", 1 / 3), ("General", 1e-9),
    ("General", 1.234e-8), ("General", 1e-20), ("General", -1e100), ("General", 2.2250738585072014e-308),
    ("0", 2.5), ("0", -2.5), ("0.00", 0.125), ("0.00", 2.675), ("0.00", 1.005), ("0.00", -0.001), ("0.00", 1e308),
    ("#,##0", 1234567), ("#,##0.00", -1234.5), ("#,##0", 0.4), ("#,###", 0), ("0,000", 5), ("#.##", 0.5),
    ("#.##", 5), ("0.", 5), ("0.0#", 3), ("0.??", 2.5), ("#", 0), ("00000", 42), ("000-00-0000", 123456789),
    ("0,", 1234567), ("0.0,,", 1234567), ("#,##0,,\"M\"", 12345678), ("0.00,", 1234.5),
    ("0%", 0.125), ("0.00%", -0.0001),
    ("0.00E+00", 12345), ("0.00E+00", 0.00012345), ("0.00E+00", 0), ("##0.0E+0", 12345), ("0E-0", 12345),
    ("0E+0", -0.5), ("0.00e+00", 12345), ("0.00E+000", 1e-300), ("0.0E+0", 9.96),
    ("# ?/?", 3.5), ("# ??/??", 0.3333333), ("?/8", 0.3), ("# ?/8", 2.3), ("# ?/?", 0), ("# ?/?", 4),
    ("?/?", 1.75), ("# ?/?", -3.5), ("0 0/0", 1 / 3), ("?/???", 3.14159265), ("# ?/?", 2.96),
    ("d/m/yyyy", 45537), ("dd/mm/yy", 45537), ("yyyy-mm-dd", 45537), ("ddd dddd mmm mmmm mmmmm", 45537),
    ("mm/dd/yyyy", 45537), ("[$-409]mmmm d, yyyy", 45537), ("yy", 45537), ("m/d/yyyy", 61),
    ("m/d/yyyy", 2958465), ("d-mmm-yy h:mm", 45537.6), ("dd/mm/yyyy hh:mm", 45537.0417),
    ("d/m/yyyy h:mm:ss", 45537.999999999), ("d h", 45537.99999999), ("m", 45537.5), ("h m", 0.5), ("mm ss", 0.5),
    ("h:mm", 0.5), ("h:mm:ss AM/PM", 0.75), ("hh:mm AM/PM", 0), ("h:mm am/pm", 0.75), ("[h]:mm", 1.5),
    ("[mm]:ss", 0.05), ("[ss]", 0.01), ("[h]", 2.99999), ("[h]:mm:ss.0", 1.000001), ("mm:ss.0", 0.000123),
    ("hh:mm:ss.00", 0.123456789), ("h:mm:ss.000", 0.5), ("ss.000", 0.0000001), ("s.0", 0.999999999),
    ("h:mm", 0.99999), ("h", 0.999999), ("ss", 10.6 / 86400), ("h:mm:ss", 0.99999999),
    ("0.00;[Red](0.00)", -3.5), ("0;-0;\"zero\"", 0), ("0;-0;\"zero\";\"text:\"@", -4), ("0;;", 0), ("0;;", -3),
    ("[<0]\"neg\" 0;[>100]\"big\" 0;0", -5), ("[<0]\"neg\" 0;[>100]\"big\" 0;0", 500),
    ("[<0]\"neg\" 0;[>100]\"big\" 0;0", 50), ("[>=100]0;0.00", 5), ("[=5]\"five\";0", 5), ("[=5]\"five\";0", 6),
    ("[<>5]0;\"five\"", 5), ("General;General;General", -3.5),
    ("\"Total: \"0", 5), ("\\#0", 5), ("0\\ \"kg\"", 5), ("0_);(0)", 5), ("0_);(0)", -5), ("0.0_-", 2),
    ("*-0", 5), ("[Blue]0.0", 3.25), ("[Color10]0", 5), ("[$€-407] #,##0.00", 1234.5),
    ("#,##0.00 [$€-407]", 1234.5), ("$#,##0.00", 12.3), ("@", 12.5), ("\"x\"General", 2.5), ("General\" m\"", 3),
    ("0.000000000000000000", 0.1),
    (".00", 12.5), (".000", 3.14159), (".00%", 1.5), ("?/10000", 5e14), ("[h]:mm", 0.0416666666), ("[<0]0;0", -7),
    ("[>5]0;[<3]0", 4), ("0.0", 0.35), ("0.0", Spelled("0.34999999999999998")), ("0.00", Spelled("1.0049999999999999")),
    ("[=0.1]\"tenth\";0", 0.1), ("[=0.1]\"tenth\";0", Spelled("0.10000000000000001")), ("?/?????????", 10000000000.3),
    ("0/E+00", 5), ("yyy", 45537.6), ("mmmmmm", 45537.6), ("hhh", 45537.6), ("sss", 45537.6), ("?/2", 0.75),
    ("00/00", 0.5), ("0E+0", 12345), ("0.000000000000000000000", 0.1), ("General;General;General;General", 7.25),
    ("General;General;General;General", -2.5), ("yyyy-mm-dd", datetime.date(1789, 7, 14)),
    ("0.0", Spelled("0.14999999999999997")), ("General", Spelled("45537.599999999999")),
    ("[=0.3]\"y\";\"n\"", Spelled("0.30000000000000004")), ("[<0.30000000000000004]\"y\";\"n\"", 0.3),
    ("0.0", Spelled("123456789012344.46")), ("0.0000000000000000", Spelled("0.12345678901234567")),
    ("0.0", 1234567890123456), ("0.000000000000000E+00", 1234567890123456), ("0", Spelled("9007199254740993")),
    ("General", Spelled("1.7976931348623158E+308")), ("General", Spelled("2.4703282292062328E-324")),
]

book = Workbook()
sheet = book.active
sheet.title = "Formats"
spelled = {}
for number, (code, value) in enumerate(rows, start=1):
    sheet.cell(row=number, column=1, value=code)
    if isinstance(value, Spelled):
        spelled[f"B{number}"] = value
        value = float(value)
    cell = sheet.cell(row=number, column=2, value=value)
    cell.number_format = code
number = len(rows)
for code, value in [('"<"@">"', "abc"), ('0;0;0;"t:"@', "abc"), ("0.00", "abc")]:
    number += 1
    sheet.cell(row=number, column=1, value=code)
    sheet.cell(row=number, column=2, value=value).number_format = code
number += 1
sheet.cell(row=number, column=1, value="TRUE")
sheet.cell(row=number, column=2, value=True)
number += 1
sheet.cell(row=number, column=1, value="FALSE")
sheet.cell(row=number, column=2, value=False)
book.save("formats.xlsx")

# The spelled values put in the saved sheet's XML, every other byte kept.
with zipfile.ZipFile("formats.xlsx") as saved:
    members = [(member, saved.read(member)) for member in saved.infolist()]
with zipfile.ZipFile("formats.xlsx", "w", zipfile.ZIP_DEFLATED) as book_file:
    for member, data in members:
        if member.filename == "xl/worksheets/sheet1.xml":
            for place, text in spelled.items():
                data, count = re.subn(rf'(<c r="{place}"[^>]*><v>)[^<]*(</v>)'.encode(),
                                      lambda match: match.group(1) + text.encode() + match.group(2), data)
                assert count == 1, place
        book_file.writestr(member, data)
