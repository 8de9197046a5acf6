// The parameter files of the drawing sets that take their bridge from the engineer (板桥数据.ini,
// 钢箱梁数据.ini): INI text in GBK, read from the current directory at each call and reported by
// the configuration's rules (lines the reader cannot take, keys given twice, a read that fails
// with its reason), but strict where the configuration is lenient: a value that is not a number
// as a whole, a spacing notation that does not parse as a whole, a file changed while it is read
// or one saved in UTF-8 refuses the bridge; nothing of such a file counts as 0 or as the fixed
// value.
//
// A drawing set reads its file into its own input struct through ParameterReads, checks the
// values against one another with Refuse, and prints the refusals (the drawing then holds only
// its frame) or the one line of the keys that took a fixed or derived value.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bridge {

class ParameterFile {
public:
    enum class State {
        kAbsent,  // no file of that name: the drawing set's fixed bridge, silently
        kRead,    // read whole, unchanged meanwhile; its lines may still have been reported
        kRefused, // there, but not to be used: not a regular file, unreadable, changed while read,
                  // or not GBK; Failure() says why
    };

    // The file of that name (GBK) in the current directory. Reports nothing yet: Report does.
    static ParameterFile Read(const std::string& gbkFileName);
    // The text as if read from a file of that name.
    static ParameterFile FromText(const std::string& gbkFileName, const std::string& text);

    ParameterFile(ParameterFile&&) noexcept;
    ParameterFile& operator=(ParameterFile&&) noexcept;
    ~ParameterFile();

    State GetState() const { return state_; }
    const std::string& Name() const { return name_; }
    // Why a refused file is not used, as one console line (GBK); empty otherwise.
    const std::string& Failure() const { return failure_; }

    // On standard output: the failure of a refused file, or each line of a read file that the
    // reader could not take and each key given twice in one section, in line order. How many
    // lines of the file were reported (0 for an absent or refused file).
    int Report() const;

    // The value of a key as written, blanks around it removed; nothing when the file does not
    // give the key (or was not read).
    std::optional<std::string> Value(const char* section, const char* key) const;

private:
    ParameterFile(std::string name, State state);

    std::string name_;
    State state_ = State::kAbsent;
    std::string failure_;
    std::string text_;
    struct Reader;
    std::unique_ptr<Reader> reader_;
};

// The reads of one parameter file into one input struct, and the checks of what was read.
// Every value is read with the fixed value of the drawing set beside it, which it takes when
// the key is left out; every problem found is kept, so that one run reports them all.
class ParameterReads {
public:
    explicit ParameterReads(const ParameterFile& file) : file_(file) {}

    // True when the file gives the key.
    bool Given(const char* section, const char* key) const;

    // A number, the whole value, finite. `fixed` when the key is left out (listed as taken) and
    // when the value is not a number (a refusal: "不是数值").
    double Number(const char* section, const char* key, double fixed);
    // A spacing notation ("13*100+130+20*150"), the whole value: pieces joined by "+", each a
    // positive number or a whole count, "*" or "x", and a positive number. Its text, or `fixed`
    // when left out (listed) or not a notation (a refusal).
    std::string Notation(const char* section, const char* key, const std::string& fixed);
    // The same for a list of values rather than distances, where a value may be 0 ("0.2+0.0").
    std::string ValueNotation(const char* section, const char* key, const std::string& fixed);
    // A text as written; `fixed` when left out (listed).
    std::string Text(const char* section, const char* key, const std::string& fixed);

    // A value the drawing set works out for a key left out, instead of its fixed value: listed
    // with the value it took (`shown`, as the file would write it).
    void TakeDerived(const char* section, const char* key, const std::string& shown);

    // The value under section/key breaks `rule` (GBK, such as "须大于 0"): a refusal, reported
    // with the key and the value as given or as taken.
    void Refuse(const char* section, const char* key, const std::string& rule);

    bool Refused() const { return !refusals_.empty(); }
    // How many refusals were found so far, so that a check can tell whether a read refused.
    size_t RefusalCount() const { return refusals_.size(); }

    // Each refusal on standard output, one line each, in the order they were found.
    void PrintRefusals() const;
    // One line on standard output listing the keys that took a fixed or derived value with the
    // value each took; nothing when the file is absent or gives every key.
    void PrintTakenValues() const;

private:
    struct Taken {
        std::string section;
        std::string key;
        std::string shown;
        bool derived = false;
    };

    void Take(const char* section, const char* key, const std::string& shown, bool derived);
    // A notation read as a whole by `parse`; a refusal with `notANotation` when it is not one.
    std::string CheckedNotation(const char* section, const char* key, const std::string& fixed,
                                std::optional<std::vector<double>> (*parse)(const std::string&),
                                const char* notANotation);
    std::string ShownValue(const char* section, const char* key) const;

    const ParameterFile& file_;
    std::vector<Taken> taken_;
    std::vector<std::string> refusals_;
};

// A spacing notation that parses as a whole, as ParameterReads::Notation takes it: its values,
// or nothing.
std::optional<std::vector<double>> ParseWholeSpacingNotation(const std::string& text);
// The same with values that may be 0, as ParameterReads::ValueNotation takes them.
std::optional<std::vector<double>> ParseWholeValueNotation(const std::string& text);

// A length or other number as a parameter file writes it and as the console lists it: the
// shortest decimal that reads back to the same double, written out ("5960", "100000", "0.5")
// but for magnitudes no bridge has ("1e+20").
std::string ParameterNumberText(double value);

}  // namespace bridge
