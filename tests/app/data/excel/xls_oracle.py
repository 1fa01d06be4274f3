#!/usr/bin/env python3
"""Independent reader for the BIFF writer tests: opens a .xls file with xlrd (Debian's
python3-xlrd) and prints what it sees as JSON: sheets with their sizes and cells (at most
`limit` cells per sheet), the fonts, the cell formats and the palette colours.

Usage: xls_oracle.py FILE [LIMIT]. Exit status 2 when xlrd cannot open the file."""
import json
import sys

import xlrd


def main():
    path = sys.argv[1]
    limit = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    try:
        book = xlrd.open_workbook(path, formatting_info=True)
    except Exception as error:  # the test prints the reason
        print(json.dumps({"error": str(error)}))
        return 2
    sheets = []
    for sheet in book.sheets():
        cells = []
        for row in range(sheet.nrows):
            for column in range(sheet.ncols):
                cell = sheet.cell(row, column)
                if cell.ctype == xlrd.XL_CELL_EMPTY or len(cells) >= limit:
                    continue
                cells.append([row, column, cell.ctype, cell.value, cell.xf_index])
        sheets.append({"name": sheet.name, "nrows": sheet.nrows, "ncols": sheet.ncols, "cells": cells})
    fonts = [{"colour": f.colour_index, "weight": f.weight, "underline": f.underline_type, "name": f.name}
             for f in book.font_list]
    xfs = [{"font": x.font_index, "fill": x.background.pattern_colour_index,
            "pattern": x.background.fill_pattern, "style": x.is_style}
           for x in book.xf_list]
    palette = {str(k): list(v) for k, v in book.colour_map.items() if v is not None}
    print(json.dumps({"sheets": sheets, "fonts": fonts, "xfs": xfs, "palette": palette}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
