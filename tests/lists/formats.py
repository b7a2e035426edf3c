# Writes formats.xlsx: on its sheet Formats, a number format code in A and a
# value in B shown through that code, one format a row; formats.csv is
# LibreOffice Calc's CSV of it in US English (see README.md).
from openpyxl import Workbook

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
]

book = Workbook()
sheet = book.active
sheet.title = "Formats"
for number, (code, value) in enumerate(rows, start=1):
    sheet.cell(row=number, column=1, value=code)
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
