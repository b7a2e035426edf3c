"""Writes an .xlsx of one sheet whose rows are a word and a number, every
number under one style whose format code is CODE, with zipfile alone.
    python3 bench/format_code_workbook.py CODE ROWS BOOK
"""
import sys
import zipfile
from xml.sax.saxutils import escape, quoteattr

code, rows, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
package = "http://schemas.openxmlformats.org/package/2006/relationships"
types = "http://schemas.openxmlformats.org/package/2006/content-types"
office = "application/vnd.openxmlformats-officedocument.spreadsheetml"
header = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
cells = "".join(
    f'<row r="{row}"><c r="A{row}" t="inlineStr"><is><t>w{row}</t></is></c><c r="B{row}" s="1"><v>{row}</v></c></row>'
    for row in range(1, rows + 1)
)
parts = [
    (
        "[Content_Types].xml",
        f'{header}<Types xmlns="{types}"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        f'<Default Extension="xml" ContentType="application/xml"/>'
        f'<Override PartName="/xl/workbook.xml" ContentType="{office}.sheet.main+xml"/>'
        f'<Override PartName="/xl/styles.xml" ContentType="{office}.styles+xml"/>'
        f'<Override PartName="/xl/worksheets/sheet1.xml" ContentType="{office}.worksheet+xml"/></Types>',
    ),
    (
        "_rels/.rels",
        f'{header}<Relationships xmlns="{package}"><Relationship Id="rId1" Type="{relations}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
    ),
    (
        "xl/workbook.xml",
        f'{header}<workbook xmlns="{main}" xmlns:r="{relations}"><sheets><sheet name="Words" sheetId="1" r:id="rId1"/></sheets></workbook>',
    ),
    (
        "xl/_rels/workbook.xml.rels",
        f'{header}<Relationships xmlns="{package}"><Relationship Id="rId1" Type="{relations}/worksheet" Target="worksheets/sheet1.xml"/>'
        f'<Relationship Id="rId2" Type="{relations}/styles" Target="styles.xml"/></Relationships>',
    ),
    (
        "xl/styles.xml",
        f'{header}<styleSheet xmlns="{main}"><numFmts count="1"><numFmt numFmtId="164" formatCode={quoteattr(code)}/></numFmts>'
        '<fonts count="1"><font/></fonts><fills count="1"><fill/></fills><borders count="1"><border/></borders>'
        '<cellStyleXfs count="1"><xf/></cellStyleXfs><cellXfs count="2"><xf numFmtId="0" xfId="0"/>'
        '<xf numFmtId="164" xfId="0" applyNumberFormat="1"/></cellXfs></styleSheet>',
    ),
    ("xl/worksheets/sheet1.xml", f'{header}<worksheet xmlns="{main}"><sheetData>{cells}</sheetData></worksheet>'),
]
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as book:
    for name, text in parts:
        book.writestr(name, text)
