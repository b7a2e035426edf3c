from openpyxl import Workbook

# A class list as teachers number it: No., then the word and its meaning, and a note column.
book = Workbook()
sheet = book.active
sheet.title = "Unit 1"
for row in [["No.", "Word", "Meaning", "Notes"],
            [1, "la pomme", "the apple", "f."],
            [2, "le chat", "the cat", ""],
            [3, "l’école", "the school", "f."]]:
    sheet.append(row)
book.save("numbered-openpyxl.xlsx")
