#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Writes 16-bit mono PCM into a WAV file as it comes. The header's sizes are written on `close`
// (and by the destructor), so the file is complete once the writer is gone. The file is opened
// by the one writer (FileWrite.h: it cannot block; a named pipe or a device at the path is
// refused), and it stops growing
// at kLongestData bytes of samples (about six hours at 48 kHz), well within what WAV can hold.
class WavWriter {
public:
    // The writer for a new file at `path`; nullptr with `problem` when it cannot be made.
    static std::unique_ptr<WavWriter> create(const std::string& path, int sampleRate, std::string* problem);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void write(std::span<const int16_t> samples);
    // Writes the header's sizes and closes the file. False when a write failed along the way.
    bool close();

    uint64_t samplesWritten() const { return dataBytes_ / 2; }
    const std::string& path() const { return path_; }

    static constexpr uint64_t kLongestData = uint64_t{1} << 31;

private:
    WavWriter(int fd, std::string path, int sampleRate) : fd_(fd), path_(std::move(path)), sampleRate_(sampleRate) {}
    bool writeHeader();

    int fd_ = -1;
    std::string path_;
    int sampleRate_ = 0;
    uint64_t dataBytes_ = 0;
    bool failed_ = false;
};

}  // namespace engine
