/*
 * Builds configurations for tests and installs them as the program's globals. The fixture text is
 * the common source: it is installed as it stands, or FixtureConfigurationWithLine edits one line
 * of it by searching for the exact "[section]" and "key=" forms.
 */
#include "support/fixture_configuration.h"

#include "drawing/configuration.h"
#include "drawing/configuration_ini.h"

#include <stdexcept>

namespace bridge::test {

std::string FixtureConfigurationText() {
    return "; fixture: every key has its own value\n"
           "[出图比例设置]\n"
           "一般构造(梁板图)=11\n"
           "一般构造(立/平面)=17\n"
           "一般构造(断面)=13\n"
           "[线型比例设置]\n"
           "中心线=19\n"
           "虚线=23\n"
           "[标注设置]\n"
           "标注单位系数=1.5\n"
           "箭头大小S(mm)=2.25\n"
           "超出尺寸界线(mm)=1.25\n"
           "起点偏移量(mm)=0.75\n"
           "文字位置从尺寸线偏移(mm)=0.625\n"
           "尺寸界线固定长度(mm)=3.5\n"
           "[文字设置]\n"
           "主标题字高HA(mm)=5.5\n"
           "副标题字高HB(mm)=4.5\n"
           "标注字高HD(mm)=2.75\n"
           "表正文字高HC(mm)=3.25\n"
           "文字宽高比=0.7\n"
           "[图层颜色设置]\n"
           "中心线=1\n"
           "构造=2\n"
           "虚线=3\n"
           "标注=4\n"
           "钢束=5\n"
           "文字=6\n"
           "[图层线宽设置]\n"
           "中心线=13\n"
           "构造=18\n"
           "虚线=25\n"
           "标注=30\n"
           "钢束=35\n"
           "文字=50\n"
           "[字体设置]\n"
           "字体名字=楷体\n";
}

std::string FixtureConfigurationWithLine(const std::string& section, const std::string& key,
                                         const std::string& line) {
    std::string text = FixtureConfigurationText();
    const size_t sectionStart = text.find("[" + section + "]\n");
    // The newline in front keeps a key from matching the tail of a longer one; for the first key
    // of a section it is the one that ends the header.
    const size_t keyStart = text.find("\n" + key + "=", sectionStart);
    // Some key names recur in several sections, so a hit beyond the next header belongs to another
    // section and is rejected. A key found nowhere gives npos, which fails the same comparison.
    if (sectionStart == std::string::npos || keyStart >= text.find("\n[", sectionStart)) {
        throw std::invalid_argument("the fixture has no [" + section + "] " + key);
    }
    const size_t start = keyStart + 1;
    const size_t end = text.find('\n', start) + 1;
    return text.replace(start, end - start, line.empty() ? "" : line + "\n");
}

void InstallFixtureConfiguration() { InstallGlobals(BuildGlobalsFromText(FixtureConfigurationText())); }

void InstallMissingConfiguration() {
    const CSimpleIniA nothingLoaded;
    // An INI object that loaded nothing, together with SimpleIni's file error, stands for the
    // missing file.
    InstallGlobals(BuildGlobals(nothingLoaded, SI_FILE));
}

}  // namespace bridge::test
