// The drawing configuration ("出图配置文件.ini") and the start-up globals built from it: the
// settings, the 24 bar types, six layer records, eight text styles, two dash patterns and six
// dimension styles, all read-only once built.
//
// Globals() builds them on first use, in the fixed order below, from the file in the current
// directory; main and every exported routine call it first, so no static-initialisation order
// decides anything. InstallGlobals replaces them (tests switch configurations this way);
// references taken from Globals() stay valid and see the new values.
#pragma once

#include "members/rebar.h"

#include <dl_attributes.h>
#include <dl_entities.h>

#include <string>
#include <vector>

namespace bridge {

inline constexpr char kConfigurationFileName[] = "出图配置文件.ini";

// A 32-bit integer setting (a drawing or line-type scale) taken as unsigned where it becomes a
// double: −1 gives 4294967295.0.
double UnsignedToDouble(int value);

// The system's dimension-style record; a value copied into every dimension built with it.
class DimStyleSettings {
public:
    DimStyleSettings(double arrowSize, double extensionBeyond, double originOffset, double textGap,
                     double textHeight, std::string name, DL_StyleData textStyle,
                     double linearFactor, int drawingScale, double fixedExtensionLength);

    double arrowSize;        // arrowhead size (DIMSTYLE 41)
    double extensionBeyond;  // extension lines beyond the dimension line (44)
    double originOffset;     // gap from a definition point to its extension line (42)
    double textGap;          // gap between text and dimension line (147)
    double textHeight;       // (140)
    std::string name;        // style name, also carried by the dimension entities (2)
    DL_StyleData textStyle;  // its name selects the text-style handle (340)
    double linearFactor;     // factor on measured lengths (144)
    int drawingScale;        // scale of the view served; unsigned where it becomes a double (40)
    double fixedExtensionLength;  // ≤ 0: none (DIMEXT extended data)
};

// One integer per layer, as 图层颜色设置 and 图层线宽设置 give them.
struct LayerValues {
    int centreLine = 0;    // 中心线
    int construction = 0;  // 构造
    int dashed = 0;        // 虚线
    int dimension = 0;     // 标注
    int tendon = 0;        // 钢束
    int text = 0;          // 文字
};

// Every setting of the configuration file; 0 (or the default font) when missing or not a
// number as a whole, which is reported when read (a missing font name is not; one that names no
// font, being empty or holding a comment or a character that cannot be seen, is). Values no
// drawing can use are reported when read and replaced: a colour
// outside 0..255 by 7, a line weight that DXF does not have by −3 (the default weight), a
// length, height or factor above 1e6 in magnitude and a drawing scale above 1e5 (taken
// unsigned) by 0.
struct DrawingSettings {
    // 出图比例设置: drawing scales
    int beamSlabScale = 0;       // 一般构造(梁板图): Dim25, Dim25u
    int elevationPlanScale = 0;  // 一般构造(立/平面): Dim100, Dim100u
    int sectionScale = 0;        // 一般构造(断面): Dim50, Dim50u; the steel box routine
    // 线型比例设置: line-type scales of the layer records 中心线 and 虚线
    int centreLineTypeScale = 0;  // 中心线
    int dashedLineTypeScale = 0;  // 虚线
    // 标注设置: all six dimension styles
    double linearFactor = 0.0;          // 标注单位系数
    double arrowSize = 0.0;             // 箭头大小S(mm)
    double extensionBeyond = 0.0;       // 超出尺寸界线(mm)
    double originOffset = 0.0;          // 起点偏移量(mm)
    double textGap = 0.0;               // 文字位置从尺寸线偏移(mm)
    double fixedExtensionLength = 0.0;  // 尺寸界线固定长度(mm): Dim25, Dim50, Dim100
    // 文字设置
    double titleHeight = 0.0;       // 主标题字高HA(mm): style 标题
    double subtitleHeight = 0.0;    // 副标题字高HB(mm): style 副标题
    double annotationHeight = 0.0;  // 标注字高HD(mm): Standard, 宋体, 仿宋, 黑体, 标注, dimensions
    double tableHeight = 0.0;       // 表正文字高HC(mm): style 表格
    double widthFactor = 0.0;       // 文字宽高比: all eight text styles
    LayerValues colours;            // 图层颜色设置: DXF colour numbers
    LayerValues lineWeights;        // 图层线宽设置: DXF line-weight codes (1/100 mm)
    std::string fontName;           // 字体设置 / 字体名字; "宋体" when missing
};

// The six layer records: colour from the configuration, line weight −1 (by layer), line type
// "BYLAYER"; line-type scale from the configuration for 中心线 and 虚线, else 1.0.
struct LayerRecords {
    DL_Attributes text;          // 文字: texts
    DL_Attributes tendon;        // 钢束: tendons; the main outlines are drawn on it
    DL_Attributes dimension;     // 标注: dimensions
    DL_Attributes construction;  // 构造: construction
    DL_Attributes centreLine;    // 中心线: centre lines
    DL_Attributes dashed;        // 虚线: dashed lines
};

// The eight text styles: height unfixed (0); the height annotation takes from a style is its
// last-height-used field.
struct TextStyles {
    DL_StyleData standard;    // "Standard": height HD, font 字体名字
    DL_StyleData song;        // "宋体": height HD, font "宋体"
    DL_StyleData fangSong;    // "仿宋": height HD, font "仿宋"
    DL_StyleData hei;         // "黑体": height HD, font "黑体"
    DL_StyleData table;       // "表格": height HC, font 字体名字
    DL_StyleData title;       // "标题": height HA, font 字体名字
    DL_StyleData subtitle;    // "副标题": height HB, font 字体名字
    DL_StyleData annotation;  // "标注": height HD, font 字体名字
};

// Dash lengths of the line-type table (negative: gap, 0: dot).
struct DashPatterns {
    std::vector<double> iso02;  // {15, −3}: "ACAD_ISO02W100"
    std::vector<double> iso04;  // {20, −3, 0, −3}: "ACAD_ISO04W100"
};

// Each copies the text style "标注"; the "u" styles have no fixed extension-line length (−1).
struct DimStyles {
    DimStyleSettings Dim25;    // 一般构造(梁板图): slab bridge, sample drawing
    DimStyleSettings Dim25u;   // only its DIMSTYLE record
    DimStyleSettings Dim50;    // 一般构造(断面): arch angular dimension, steel box drawings
    DimStyleSettings Dim50u;   // arch drawing
    DimStyleSettings Dim100;   // 一般构造(立/平面): steel box drawings
    DimStyleSettings Dim100u;  // only its DIMSTYLE record
};

// Load statuses besides the INI reader's own (0 read; negative: not loaded, −3 no regular file
// or it failed to read, −2 memory, −1 parse). A file that loaded but holds none of the known
// sections gives every setting 0, as a missing one does, and is not read either: only status 0
// means the configuration was read.
inline constexpr int kChangedWhileRead = -4;    // not loaded: another program changed it meanwhile
inline constexpr int kNoKnownSection = 1;       // none of the sections, as GBK names
inline constexpr int kSavedAsUtf8 = 2;          // ... and its text is UTF-8
inline constexpr int kSavedAsUtf8WithBom = 3;   // ... UTF-8 behind a byte-order mark

// Members are built in declaration order (the start-up order) and destroyed in reverse.
struct StartupGlobals {
    StartupGlobals(int loadStatus, DrawingSettings settings, int unreadSettings, int unreadLines);

    int loadStatus;  // 0 read; negative or one of the statuses above: not read
    DrawingSettings settings;
    int unreadSettings;  // settings missing or not a number as a whole, font names that name no
                         // font (a missing font name aside)
    int unreadLines;     // lines the reader cannot take, keys in no section and lines that repeat
                         // a key
    std::string notLoadedReason;  // why a file that is there was not loaded (GBK): "不是普通文件"
                                  // or the system's reason; empty for a missing file
    BarTypes bars;
    LayerRecords layers;
    TextStyles styles;
    DashPatterns dashes;
    DimStyles dimStyles;
};

// The installed globals; the first call with nothing installed builds them from
// kConfigurationFileName in the current directory.
const StartupGlobals& Globals();

// Builds from a configuration file (GBK name, relative to the current directory) or from INI
// text; see configuration_ini.h for an INI object.
StartupGlobals BuildGlobalsFromFile(const std::string& gbkFileName);
StartupGlobals BuildGlobalsFromText(const std::string& iniText);

// Replaces the installed globals.
void InstallGlobals(StartupGlobals globals);

// The file was read, every line and every setting in it: what the console program's exit
// status tells.
bool ConfigurationRead(const StartupGlobals& globals);

// What every drawing opened reports on standard output while the configuration is not read:
// that it changed while it was read, "数据文件读取失败..." when it was not loaded otherwise (with
// the file and the reason for one that is there: "数据文件读取失败...（出图配置文件.ini：Permission
// denied）"), else what the file lacks and how to mend it.
// Nothing for a configuration that was read, also when some of its settings were not: those
// were reported once, as the file was read.
void ReportUnreadConfiguration(const StartupGlobals& globals);

}  // namespace bridge
