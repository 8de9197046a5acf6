// The half-arch coordinate table saved as a workbook, "Doc/拱轴线坐标表.xlsx" under the
// current directory, so that the section coordinates can be used outside the drawing.
#pragma once

#include "drawings/arch/arch_sections.h"

#include <string>

namespace bridge {

// Sheet "拱轴线数据": sheet row c holds text-table column c, its header as a text in column 0
// and its entries read back as numbers in columns 1, 2, …. The section-number row is 20 points
// high and bold, the others 16; every cell is centred with a thin border, in 宋体 12. A save
// failure is reported on standard output (the library's error text, or the system's reason for a
// book written whole that could not be put in place), and a previous book stays as it was. True
// when the book was saved whole.
bool WriteCoordinateWorkbook(const TextTable& table);

// What a run that writes no workbook says of it (GBK): that none was written, and, where a book
// stands at its name, that that one is from an earlier run.
std::string NoWorkbookWrittenMessage();

}  // namespace bridge
