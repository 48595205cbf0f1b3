#include "media/wav/WavWriter.h"

#include "media/wav/private/WavFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace ttt3d::wav {

namespace {

constexpr long headerBytes = 44;
// The sizes a header gives when they are not known, as streaming writers put them: a reader
// takes the data to run to the end of the stream.
constexpr std::uint32_t unknownSize = 0xFFFFFFFF;

void putLittleEndian(std::uint8_t* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void fillHeader(std::uint8_t (&header)[headerBytes], std::uint32_t riffBytes,
                std::uint32_t dataBytes) {
    std::memcpy(header, "RIFF", 4);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    std::memcpy(header + 36, "data", 4);
    putLittleEndian(header + 4, riffBytes, 4);
    putLittleEndian(header + 16, 16, 4);                // size of the format chunk
    putLittleEndian(header + 20, 1, 2);                 // integer PCM
    putLittleEndian(header + 22, 1, 2);                 // mono
    putLittleEndian(header + 24, wavSampleRate, 4);     // samples a second
    putLittleEndian(header + 28, wavSampleRate * 2, 4); // bytes a second
    putLittleEndian(header + 32, 2, 2);                 // bytes a sample frame
    putLittleEndian(header + 34, 16, 2);                // bits a sample
    putLittleEndian(header + 40, dataBytes, 4);
}

bool writeHeader(std::FILE* file, std::int64_t samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples * 2);
    std::uint8_t header[headerBytes] = {};
    fillHeader(header, 36 + dataBytes, dataBytes);
    return std::fwrite(header, 1, sizeof header, file) == sizeof header;
}

bool writeStreamHeader(std::FILE* file) {
    std::uint8_t header[headerBytes] = {};
    fillHeader(header, unknownSize, unknownSize);
    return std::fwrite(header, 1, sizeof header, file) == sizeof header;
}

long fileOffset(std::int64_t sample) {
    return headerBytes + static_cast<long>(sample) * 2;
}

// After a failed write (a full disk) the header gives the samples the file does hold, at most
// `samples`: rewriting it and dropping a half sample take no new block, so they can still
// succeed. A file without the whole header is left as it is.
void putHeaderRight(int kept, std::int64_t samples) {
    const std::int64_t size = keptSize(kept);
    if (size < headerBytes) {
        return;
    }
    const std::int64_t held = std::min<std::int64_t>((size - headerBytes) / 2, samples);
    // A cut to the size the file has already is left out: Windows fails it on a full disk.
    if (size > fileOffset(held) && !cutKept(kept, fileOffset(held))) {
        return;
    }
    const auto dataBytes = static_cast<std::uint32_t>(held * 2);
    std::uint8_t header[headerBytes] = {};
    fillHeader(header, 36 + dataBytes, dataBytes);
    [[maybe_unused]] const bool written = writeKeptAtStart(kept, header, sizeof header);
}

// The file of the recording open in the process that a crash may repair; -1: none.
std::atomic<int> crashRepairFd{-1};

} // namespace

void repairHeaderAfterCrash() {
    if (const int fd = crashRepairFd.load(); fd >= 0) {
        putHeaderRight(fd, wavLargestSamples);
    }
}

WavWriter::~WavWriter() {
    finish();
}

bool WavWriter::open(const std::string& path) {
    finish();
    return open(openForWriting(path));
}

bool WavWriter::open(std::FILE* file) {
    finish();
    file_ = file;
    if (file_ == nullptr) {
        return false;
    }
    samples_ = 0;
    buffered_ = 0;
    error_ = 0;
    streaming_ = cannotSeek(file_);
    check(streaming_ ? writeStreamHeader(file_) : writeHeader(file_, 0));
    if (!streaming_) {
        crashRepairFd = descriptorOf(file_);
    }
    return true;
}

bool WavWriter::check(bool succeeded) {
    return check(succeeded, errno != 0 ? errno : EIO);
}

bool WavWriter::check(bool succeeded, int failure) {
    if (!succeeded && error_ == 0) {
        error_ = failure;
    }
    return succeeded;
}

void WavWriter::tone(Micros start, Micros length, int hertz) {
    if (file_ == nullptr) {
        return;
    }
    const std::int64_t first = sampleIndex(start);
    if (first < samples_) {
        stopAt(start);
    }
    writeSamplesUpTo(first, 0);
    if (length > 0) {
        writeSamplesUpTo(sampleIndex(start + length), hertz);
    }
}

void WavWriter::writeSamplesUpTo(std::int64_t endSample, int hertz) {
    const bool full = !streaming_ && endSample > largestSamples_;
    if (full) {
        endSample = largestSamples_;
    }
    const std::int64_t first = samples_;
    // The wave starts high at the tone's first sample; sample i lies in half period
    // i * 2 * hertz / rate, high in the even ones.
    const std::int64_t halfPeriodsPerRate = hertz > 0 ? std::int64_t{2} * hertz : 0;
    while (samples_ < endSample) {
        std::int16_t sample = 0;
        if (halfPeriodsPerRate > 0) {
            const std::int64_t half = (samples_ - first) * halfPeriodsPerRate / wavSampleRate;
            sample = half % 2 == 0 ? wavAmplitude : static_cast<std::int16_t>(-wavAmplitude);
        }
        put(sample);
    }
    if (full && error_ == 0) {
        // The file complete with all it holds, and said to be full.
        flush();
        check(false, EFBIG);
    }
}

void WavWriter::put(std::int16_t sample) {
    const auto bits = static_cast<std::uint16_t>(sample);
    buffer_[2 * buffered_] = static_cast<std::uint8_t>(bits);
    buffer_[2 * buffered_ + 1] = static_cast<std::uint8_t>(bits >> 8);
    ++buffered_;
    ++samples_;
    if (buffered_ == bufferSamples) {
        flushBuffer();
    }
}

void WavWriter::flushBuffer() {
    if (buffered_ > 0 && error_ == 0) {
        const auto count = static_cast<std::size_t>(buffered_);
        check(std::fwrite(buffer_.data(), 2, count, file_) == count);
    }
    buffered_ = 0;
}

void WavWriter::stopAt(Micros at) {
    if (file_ == nullptr) {
        return;
    }
    const std::int64_t keep = sampleIndex(at);
    if (keep >= samples_) {
        return;
    }
    const std::int64_t inFile = samples_ - buffered_;
    if (keep >= inFile) {
        buffered_ = static_cast<int>(keep - inFile);
        samples_ = keep;
        return;
    }
    if (streaming_) {
        // Those samples are out of reach: they stay, and what follows comes after them.
        buffered_ = 0;
        samples_ = inFile;
        return;
    }
    // The cut lies in samples already handed to the file: shorten the file itself.
    buffered_ = 0;
    samples_ = keep;
    if (error_ != 0) {
        return;
    }
    check(std::fflush(file_) == 0);
    if (!cutFile(file_, fileOffset(keep))) {
        // The tail stays in the file but the header, rewritten at the next flush, leaves it
        // out of the data.
    }
    check(std::fseek(file_, fileOffset(keep), SEEK_SET) == 0);
}

void WavWriter::flush() {
    if (file_ == nullptr) {
        return;
    }
    flushBuffer();
    if (error_ != 0) {
        return;
    }
    if (streaming_) {
        check(std::fflush(file_) == 0);
        return;
    }
    // The data first, so that the header never counts samples the file does not hold.
    check(std::fflush(file_) == 0) && check(std::fseek(file_, 0, SEEK_SET) == 0) &&
        check(writeHeader(file_, samples_)) &&
        check(std::fseek(file_, fileOffset(samples_), SEEK_SET) == 0) &&
        check(std::fflush(file_) == 0);
}

void WavWriter::close(Micros end) {
    if (file_ == nullptr) {
        return;
    }
    writeSamplesUpTo(sampleIndex(end), 0);
    finish();
}

void WavWriter::finish() {
    if (file_ == nullptr) {
        return;
    }
    flush();
    int mine = descriptorOf(file_);
    crashRepairFd.compare_exchange_strong(mine, -1);
    // The stream is closed first: what it still holds may yet reach the file.
    const int repair = error_ != 0 && !streaming_ ? keepFile(file_) : -1;
    check(std::fclose(file_) == 0);
    file_ = nullptr;
    if (repair >= 0) {
        putHeaderRight(repair, samples_);
        closeKept(repair);
    }
}

} // namespace ttt3d::wav
