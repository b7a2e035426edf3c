"""Writes a workbook of many sheets whose cells share one large body of
text: each sheet a short word list (word and definition in the first two
columns) with a long note beside every row in the third, which the list
does not read. As .xlsx every cell's text is a shared string, all of them in
one strings part, as Excel and LibreOffice write them (openpyxl writes each
in its cell instead); as .ods they are in the one content part, each in its
table. Both are written with zipfile alone.
    python3 bench/sheets_workbook.py xlsx|ods SHEETS ROWS NOTE_BYTES BOOK
"""
import sys
import zipfile
from xml.sax.saxutils import escape

kind, sheets, rows, note_bytes, path = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
filler = "a long note beside the word, which the list leaves unread; "


def note(sheet, row):
    head = f"note {sheet}.{row}: "
    return head + (filler * (note_bytes // len(filler) + 1))[: note_bytes - len(head)]


def pairs(sheet):
    for row in range(1, rows + 1):
        yield f"w{sheet}x{row}", f"meaning {row}", note(sheet, row)




def written(path, parts):
    with zipfile.ZipFile(path, "w") as book:
        for name, text in parts:
            # OpenDocument's mimetype is stored, so that it is read without inflating.
            method = zipfile.ZIP_STORED if name == "mimetype" else zipfile.ZIP_DEFLATED
            book.writestr(name, text, method)


if kind == "xlsx":
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    package = "http://schemas.openxmlformats.org/package/2006/relationships"
    types = "http://schemas.openxmlformats.org/package/2006/content-types"
    header = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    strings = []
    sheet_parts = []
    for sheet in range(1, sheets + 1):
        data = []
        for row, cells in enumerate(pairs(sheet), 1):
            data.append(f'<row r="{row}">')
            for column, text in zip("ABC", cells):
                data.append(f'<c r="{column}{row}" t="s"><v>{len(strings)}</v></c>')
                strings.append(text)
            data.append("</row>")
        sheet_parts.append(
            (f"xl/worksheets/sheet{sheet}.xml", f'{header}<worksheet xmlns="{main}"><sheetData>{"".join(data)}</sheetData></worksheet>')
        )
    listed = "".join(f'<sheet name="Unit {s}" sheetId="{s}" r:id="rId{s}"/>' for s in range(1, sheets + 1))
    linked = "".join(
        f'<Relationship Id="rId{s}" Type="{relations}/worksheet" Target="worksheets/sheet{s}.xml"/>' for s in range(1, sheets + 1)
    )
    overrides = "".join(
        f'<Override PartName="/xl/worksheets/sheet{s}.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        for s in range(1, sheets + 1)
    )
    office = "application/vnd.openxmlformats-officedocument.spreadsheetml"
    written(
        path,
        [
            (
                "[Content_Types].xml",
                f'{header}<Types xmlns="{types}"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                f'<Default Extension="xml" ContentType="application/xml"/>'
                f'<Override PartName="/xl/workbook.xml" ContentType="{office}.sheet.main+xml"/>'
                f'<Override PartName="/xl/sharedStrings.xml" ContentType="{office}.sharedStrings+xml"/>'
                f'<Override PartName="/xl/styles.xml" ContentType="{office}.styles+xml"/>{overrides}</Types>',
            ),
            (
                "_rels/.rels",
                f'{header}<Relationships xmlns="{package}"><Relationship Id="rId1" Type="{relations}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
            ),
            ("xl/workbook.xml", f'{header}<workbook xmlns="{main}" xmlns:r="{relations}"><sheets>{listed}</sheets></workbook>'),
            (
                "xl/_rels/workbook.xml.rels",
                f'{header}<Relationships xmlns="{package}">{linked}'
                f'<Relationship Id="rId{sheets + 1}" Type="{relations}/sharedStrings" Target="sharedStrings.xml"/>'
                f'<Relationship Id="rId{sheets + 2}" Type="{relations}/styles" Target="styles.xml"/></Relationships>',
            ),
            (
                "xl/sharedStrings.xml",
                f'{header}<sst xmlns="{main}" count="{len(strings)}" uniqueCount="{len(strings)}">'
                + "".join(f"<si><t>{escape(text)}</t></si>" for text in strings)
                + "</sst>",
            ),
            (
                "xl/styles.xml",
                f'{header}<styleSheet xmlns="{main}"><fonts count="1"><font/></fonts><fills count="1"><fill/></fills>'
                '<borders count="1"><border/></borders><cellStyleXfs count="1"><xf/></cellStyleXfs>'
                '<cellXfs count="1"><xf numFmtId="0" xfId="0"/></cellXfs></styleSheet>',
            ),
        ]
        + sheet_parts,
    )
    sys.exit(0)

spaces = (
    ' xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
    ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
    ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
)
content = [f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document-content{spaces} office:version="1.3">']
content.append("<office:body><office:spreadsheet>")
for sheet in range(1, sheets + 1):
    content.append(f'<table:table table:name="Unit {sheet}">')
    for cells in pairs(sheet):
        content.append("<table:table-row>")
        for text in cells:
            content.append(f'<table:table-cell office:value-type="string"><text:p>{escape(text)}</text:p></table:table-cell>')
        content.append("</table:table-row>")
    content.append("</table:table>")
content.append("</office:spreadsheet></office:body></office:document-content>")
manifest = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">'
    '<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
    '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
    "</manifest:manifest>"
)
written(
    path,
    [
        ("mimetype", "application/vnd.oasis.opendocument.spreadsheet"),
        ("META-INF/manifest.xml", manifest),
        ("content.xml", "".join(content)),
    ],
)
