// The system's group-code writer: the same bytes as the library's DL_WriterA, but written
// through a large stream buffer instead of flushing the file after every real number (one
// system call per coordinate).
#pragma once

#include <dl_writer_ascii.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace bridge {

class DxfWriter : public DL_WriterA {
public:
    explicit DxfWriter(const std::filesystem::path& path,
                       DL_Codes::version version = DL_Codes::AC1015);
    ~DxfWriter() override = default;

    // These hide the library's (which are not virtual and see only the base's own stream, kept
    // on /dev/null): call them on a DxfWriter.
    bool openFailed() const { return out_.fail(); }
    void close() const { out_.close(); }

    // Flushes and closes the file; false when any write (or the close) failed.
    bool Finish() const;

    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfString(int gc, const char* value) const override;
    void dxfString(int gc, const std::string& value) const override;

    // The library's real-number text: "%.16f" ("%.6f" for the minimal R12 form) with trailing
    // zeros cut down to one decimal.
    static std::string FormatReal(double value, DL_Codes::version version);

private:
    // "  7\n", " 70\n", "100\n": the code right-aligned in three columns, as the library writes.
    void WriteCode(int gc) const;
    void WriteValueLine(const char* text, size_t length) const;

    std::unique_ptr<char[]> buffer_;
    mutable std::ofstream out_;
};

}  // namespace bridge
