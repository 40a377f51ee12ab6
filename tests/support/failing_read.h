// A stream whose reading fails part-way, the way a file stream's does when the
// system's read fails after the file was opened (a folder opened as a file, a
// locked range, a lost network share): its buffer throws from underflow.
#ifndef LAUNCHER_TESTS_FAILING_READ_H
#define LAUNCHER_TESTS_FAILING_READ_H

#include <algorithm>
#include <cstddef>
#include <ios>
#include <istream>
#include <streambuf>
#include <string>
#include <utility>

namespace launcher::testing {

// Hands out the bytes in small pieces, as a file buffer refills itself; the
// refill at failAt throws. A failAt at or past the end never fails.
class FailingReadBuffer : public std::streambuf {
public:
    FailingReadBuffer(std::string bytes, std::size_t failAt) : bytes_(std::move(bytes)), failAt_(failAt) {}

protected:
    int_type underflow() override {
        const std::size_t at = position();
        if (at < bytes_.size() && at == failAt_) {
            throw std::ios_base::failure("error reading the file");
        }
        if (at >= bytes_.size()) {
            return traits_type::eof();
        }
        const std::size_t end = std::min({at + kPiece, bytes_.size(), at < failAt_ ? failAt_ : bytes_.size()});
        char* data = bytes_.data();
        setg(data, data + at, data + end);
        return traits_type::to_int_type(data[at]);
    }

private:
    static constexpr std::size_t kPiece = 3;

    std::size_t position() const {
        return gptr() == nullptr ? 0 : static_cast<std::size_t>(gptr() - bytes_.data());
    }

    std::string bytes_;
    std::size_t failAt_;
};

// An input stream over a FailingReadBuffer.
class FailingReadStream : public std::istream {
public:
    FailingReadStream(std::string bytes, std::size_t failAt)
        : std::istream(nullptr), buffer_(std::move(bytes), failAt) {
        rdbuf(&buffer_);
    }

private:
    FailingReadBuffer buffer_;
};

}  // namespace launcher::testing

#endif
