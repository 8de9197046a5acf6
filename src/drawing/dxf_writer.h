// The system's group-code writer: the same bytes as the library's DL_WriterA, but gathered in a
// large buffer of its own and written out a buffer at a time, instead of flushing the file
// after every real number (one system call per coordinate) and passing every line through the
// stream's per-call machinery.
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
    // Writes out what the buffer still holds (a writer destroyed without Finish leaves the
    // file as far as it got, as the library's does).
    ~DxfWriter() override;

    // These hide the library's, which are not virtual and see only the base's own stream: that
    // stream has no file, so through a DL_WriterA openFailed says true. Call them on a DxfWriter.
    bool openFailed() const { return out_.fail(); }
    void close() const;

    // Writes out the buffer and closes the file; false when any write (or the close) failed.
    bool Finish() const;
    // The errno of the first open, write or close of the file that failed; 0 when none did, or
    // when the system gave no reason.
    int LastError() const { return error_; }

    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfString(int gc, const char* value) const override;
    void dxfString(int gc, const std::string& value) const override;

    // The library's real-number text: "%.16f" ("%.6f" for the minimal R12 form) with trailing
    // zeros cut down to one decimal.
    static std::string FormatReal(double value, DL_Codes::version version);
    // The same text written to `text`, which has room for kRealTextSize bytes (any double in
    // fixed notation); returns its length.
    static constexpr size_t kRealTextSize = 400;
    static size_t FormatReal(double value, DL_Codes::version version, char* text);

private:
    // The buffer with room for `length` more bytes, written out first when it has not.
    char* Room(size_t length) const;
    // Writes the buffer's bytes to the file and empties it.
    void Drain() const;
    // Writes `size` bytes to the file, unless it has failed or was closed.
    void Put(const char* bytes, size_t size) const;
    // Keeps the reason of the first failure of the stream, which the call just made set in errno.
    void NoteFailure() const;
    // The code line and the value line of one group.
    void WriteGroup(int gc, const char* text, size_t length) const;

    std::unique_ptr<char[]> buffer_;
    mutable char* next_;  // the first free byte of the buffer
    mutable std::ofstream out_;
    mutable int error_ = 0;
};

}  // namespace bridge
