# Writes locales.xlsx: on its sheet Locales, a number format code under a
# locale tag in A and a value in B shown through it, one a row, for the tags
# of the languages a class learns; locales.csv is LibreOffice Calc's CSV of
# it in US English (see README.md).
import datetime

from openpyxl import Workbook

tags = ["409", "407", "807", "C07", "40C", "80C", "C0C", "100C", "C0A", "80A", "410", "816", "416", "413", "813",
        "809", "1009", "40A"]
day_zero = datetime.date(1899, 12, 30)
rows = []
for tag in tags:
    for code, value in [('0.00" m/s²"', 9.81), ("#,##0.00", 1234567.891), ("General", 2.5), ("0.00E+00", 12345.678),
                        ("0%", 0.5), ("# ?/?", 2.5), ("dd/mm/yyyy", 32821), ("d-mmm-yy h:mm", 32821.75),
                        ("dddd d mmmm yyyy", 32821), ("mmmmm", 32821), ("h:mm:ss AM/PM", 0.75),
                        ("h:mm AM/PM", 0.25), ("General", True), ("General", False)]:
        # A tag LibreOffice does not know (es-ES traditional) shows a truth cell as its number.
        if tag != "40A" or not isinstance(value, bool):
            rows.append(("[$-%s]%s" % (tag, code), value))
    for month in range(1, 13):
        serial = (datetime.date(1989, month, 15) - day_zero).days
        rows += [("[$-%s]mmmm mmm" % tag, serial)]
    for day in range(7):
        serial = (datetime.date(1989, 11, 5) - day_zero).days + day  # a Sunday first
        rows += [("[$-%s]dddd ddd" % tag, serial)]
# A boolean cell is shown through its own format's sections.
rows += [('"WAHR";"WAHR";"FALSCH"', True), ('"WAHR";"WAHR";"FALSCH"', False), ("0", True), ("0.00", False),
         ("[$-407]0.00", True), ("[$€-407] #,##0.00", 1234.5), ("#,##0.00 [$€-40C]", 1234.5)]

book = Workbook()
sheet = book.active
sheet.title = "Locales"
for number, (code, value) in enumerate(rows, start=1):
    sheet.cell(row=number, column=1, value=code)
    cell = sheet.cell(row=number, column=2, value=value)
    cell.number_format = code
book.save("locales.xlsx")
