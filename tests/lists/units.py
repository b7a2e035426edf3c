from openpyxl import Workbook


def book_of(sheets, file_name):
    book = Workbook()
    book.remove(book.active)
    for title, rows in sheets:
        sheet = book.create_sheet(title)
        for row in rows:
            sheet.append(row)
    book.save(file_name)


book_of([("Unit 1", [["niño", "boy"], ["café", "coffee"], ["ser", "to be"]]),
         ("Unit 2", [["Word", "Definition"], ["tener", "to have"], ["ir", "to go"]]),
         ("Notes", []),
         ("Colours", [["rojo", "red"], ["azul", "blue"]])], "units-openpyxl.xlsx")
book_of([("Unit 1", [["ser", "to be"]]), ("Unit-1", [["ir", "to go"]])], "units-clash.xlsx")
book_of([("Verbs", [["ser", "to be"]]), ("Nouns", [["perro", "dog"], ["gato"]])], "units-problems.xlsx")
