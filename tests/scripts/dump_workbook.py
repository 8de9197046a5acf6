"""Prints what a test needs to know of an .xlsx workbook, one tab-separated record a line:

sheets  <name>...
row     <1-based row>  <height>            (rows with a height of their own)
cell    <coordinate>  <n|s>  <value>  <font name>  <font size>  <bold 0|1>
        <horizontal>  <vertical>  <left>,<right>,<top>,<bottom> border styles
"""
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
print("\t".join(["sheets"] + book.sheetnames))
for sheet in book.worksheets[:1]:
    for index, dimension in sorted(sheet.row_dimensions.items()):
        if dimension.height is not None:
            print(f"row\t{index}\t{dimension.height!r}")
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            if isinstance(cell.value, (int, float)):
                kind, value = "n", repr(float(cell.value))
            else:
                kind, value = "s", str(cell.value)
            border = cell.border
            sides = ",".join(str(side.style) for side in
                             (border.left, border.right, border.top, border.bottom))
            print("\t".join(["cell", cell.coordinate, kind, value, str(cell.font.name),
                             repr(float(cell.font.size)), "1" if cell.font.bold else "0",
                             str(cell.alignment.horizontal), str(cell.alignment.vertical),
                             sides]))
