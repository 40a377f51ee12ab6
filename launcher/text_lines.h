// Line-by-line reading of the settings files.
#ifndef LAUNCHER_TEXT_LINES_H
#define LAUNCHER_TEXT_LINES_H

#include <cstddef>
#include <fstream>
#include <istream>
#include <string>

namespace launcher {

// Opens a settings file for reading, in binary mode: the reader itself does
// what a text mode would. A folder is no settings file: it is not opened, as on
// Windows, where a folder cannot be opened as a file at all.
std::ifstream openSettingsFile(const std::string& path);

struct TextLine {
    std::string text;
    bool endOfFile = false;  // this read met the end of the file (or a read error)
};

// Reads one line: the characters up to the next newline, which is consumed and
// not stored. A carriage return right before the newline is not part of the
// line, and a Ctrl-Z ends the file, as text files are read on Windows; both
// hold on every platform. The text ends at its first zero byte.
//
// A read that fails ends the file where it failed: the stream keeps the error
// in its state, the characters read before it form the last line, and no
// exception leaves the reader.
//
// A line longer than maxLength delivers its first maxLength characters; the rest
// of that line is skipped up to its newline, so an over-long line costs no more
// than itself and the reading goes on with the next line.
TextLine readTextLine(std::istream& in, std::size_t maxLength);

// The line cut before its first character that is not a decimal digit.
std::string leadingDigits(const std::string& line);

}  // namespace launcher

#endif
