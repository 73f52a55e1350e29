/*
 * Tests the line reader, the buffered text writer and the whole-file read and write helpers.
 * ReadAll drains a CLineReader into Read records, so each table case can compare a complete
 * sequence of statuses, texts, line numbers and unterminated flags at once. Tests that need real
 * files use the TextFile fixture, which gives each test its own temporary folder. FolderEntries
 * then shows whether writes leave any extra file behind. The final test checks that
 * ReadRegularFile, ReadWholeFile and CLineReader::Open all accept and refuse the same paths.
 */
#include "platform/TextFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace tavrin {
namespace text_file_test {

namespace fs = std::filesystem;
using Status = CLineReader::Status;

// Holds what one ReadLine call returned, together with the reader's state right after it. The
// defaulted == lets whole vectors of reads be compared in one EXPECT_EQ.
struct Read {
  Status status;
  std::string line;
  int lineNumber;
  bool unterminated;
  friend bool operator==(const Read&, const Read&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Read& r) {
    // The names are picked by the integer value of the status, so they print correctly only while
    // Status is declared in the order Line, Piece, End.
    const char* names[] = {"Line", "Piece", "End"};
    return os << names[static_cast<int>(r.status)] << " \"" << r.line << "\" #" << r.lineNumber
              << (r.unterminated ? " unterminated" : "");
  }
};

// Reads until End (and once more, to see End stays End).
std::vector<Read> ReadAll(CLineReader& reader, size_t maxChars) {
  std::vector<Read> reads;
  std::string line;
  // The guard stops after 100 reads, so a reader that never reports End cannot hang the test. The
  // vector then ends without End and the comparison fails.
  for (int guard = 0; guard < 100; ++guard) {
    Status status = reader.ReadLine(line, maxChars);
    // The line number and unterminated flag are taken after every call. That is why End entries
    // show the state at the end, for example 2 and false after the unterminated "last".
    reads.push_back({status, line, reader.LineNumber(), reader.LastLineUnterminated()});
    if (status == Status::End) break;
  }
  // One more call after End checks that End is sticky and that it clears the caller's line.
  Status again = reader.ReadLine(line, maxChars);
  EXPECT_EQ(again, Status::End);
  EXPECT_EQ(line, "");
  return reads;
}

TEST(LineReader, ReadsEveryLineEndAndLengthLimit) {
  struct Case {
    const char* what;
    std::string text;
    size_t maxChars;
    std::vector<Read> expected;
  };
  // maxChars 0 means no limit. With a limit of 3, "abcdefg" comes back as Piece "abc", Piece
  // "def", then Line "g", all numbered 1. The number advances only when a line completes. A line
  // of exactly 3 characters is a Line, but an unterminated "abcd" gives Piece "abc" and then the
  // unterminated Line "d".
  const Case cases[] = {
      {"LF", "a\nbc\n", 0,
       {{Status::Line, "a", 1, false}, {Status::Line, "bc", 2, false}, {Status::End, "", 2, false}}},
      {"CR LF", "a\r\nbc\r\n", 0,
       {{Status::Line, "a", 1, false}, {Status::Line, "bc", 2, false}, {Status::End, "", 2, false}}},
      {"mixed", "a\r\nb\nc\r\n", 0,
       {{Status::Line, "a", 1, false},
        {Status::Line, "b", 2, false},
        {Status::Line, "c", 3, false},
        {Status::End, "", 3, false}}},
      {"last line without line end", "a\r\nlast", 0,
       {{Status::Line, "a", 1, false}, {Status::Line, "last", 2, true}, {Status::End, "", 2, false}}},
      {"empty lines", "\n\r\n\nx\n", 0,
       {{Status::Line, "", 1, false},
        {Status::Line, "", 2, false},
        {Status::Line, "", 3, false},
        {Status::Line, "x", 4, false},
        {Status::End, "", 4, false}}},
      {"empty file", "", 0, {{Status::End, "", 0, false}}},
      {"lone CR inside a line", "a\rb\r\nc\rd", 0,
       {{Status::Line, "a\rb", 1, false}, {Status::Line, "c\rd", 2, true}, {Status::End, "", 2, false}}},
      {"long line in pieces", "abcdefg\nxy\n", 3,
       {{Status::Piece, "abc", 1, false},
        {Status::Piece, "def", 1, false},
        {Status::Line, "g", 1, false},
        {Status::Line, "xy", 2, false},
        {Status::End, "", 2, false}}},
      // The CR of the line end never lands in a piece.
      {"pieces before CR LF", "abcd\r\nef\r\n", 2,
       {{Status::Piece, "ab", 1, false},
        {Status::Line, "cd", 1, false},
        {Status::Line, "ef", 2, false},
        {Status::End, "", 2, false}}},
      {"exactly the limit", "abc\r\nabcd", 3,
       {{Status::Line, "abc", 1, false},
        {Status::Piece, "abc", 2, false},
        {Status::Line, "d", 2, true},
        {Status::End, "", 2, false}}},
      {"no limit", std::string(5000, 'z') + "\n", 0,
       {{Status::Line, std::string(5000, 'z'), 1, false}, {Status::End, "", 1, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh reader per case keeps position and line-number state from leaking between cases.
    CLineReader reader;
    reader.OpenText(c.text);
    EXPECT_EQ(ReadAll(reader, c.maxChars), c.expected);
  }
}

// ReadLineCut returns at most 4 characters and skips the rest of that line, so "abcdef" gives
// "abcd" and the next call starts at "xy".
TEST(LineReader, CutLinesDropTheirRestAndRewindStartsOver) {
  CLineReader reader;
  reader.OpenText("abcdef\r\nxy\nlonger-than-four");
  // The second pass only matches if Rewind resets both the position and the line number.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    std::vector<Read> reads;
    std::string line;
    while (reader.ReadLineCut(line, 4))
      reads.push_back({Status::Line, line, reader.LineNumber(), reader.LastLineUnterminated()});
    EXPECT_EQ(reads, (std::vector<Read>{{Status::Line, "abcd", 1, false},
                                        {Status::Line, "xy", 2, false},
                                        {Status::Line, "long", 3, true}}));
    reader.Rewind();
  }
  // A rewind in the middle of a cut line starts at its beginning again.
  std::string line;
  // A limit of 2 stops inside "abcdef", so the reader is left mid-line when Rewind is called.
  EXPECT_EQ(reader.ReadLine(line, 2), Status::Piece);
  reader.Rewind();
  EXPECT_EQ(reader.ReadLine(line, 0), Status::Line);
  EXPECT_EQ(line, "abcdef");
  EXPECT_EQ(reader.LineNumber(), 1);
}

TEST(LineReader, UnopenedReaderHasNothing) {
  CLineReader reader;
  std::string line = "stale";
  EXPECT_FALSE(reader.IsOpen());
  // An unopened reader reports End and empties the caller's string.
  EXPECT_EQ(reader.ReadLine(line), Status::End);
  EXPECT_EQ(line, "");
  EXPECT_FALSE(reader.Open("/nonexistent-folder/none.txt", 1));
  EXPECT_FALSE(reader.IsOpen());
}

// A folder of its own per test, removed afterwards.
class TextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Combining the process id and the test name keeps concurrent test processes and different
    // tests out of each other's folders.
    m_dir = fs::temp_directory_path() /
            ("tavrin_textfile_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::error_code ec;
    // Leftovers from an earlier run with the same name are removed first, because
    // create_directories returns false when the folder already exists.
    fs::remove_all(m_dir, ec);
    ASSERT_TRUE(fs::create_directories(m_dir, ec)) << ec.message();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    // directory_iterator gives no fixed order; the tests only compare lists that are empty or hold
    // one name.
    for (const auto& entry : fs::directory_iterator(m_dir)) names.push_back(entry.path().filename());
    return names;
  }

  fs::path m_dir;
};

TEST_F(TextFile, WriterEndsLinesWithCrLfAndReaderReadsThemBack) {
  const std::string path = PathOf("out.txt");
  // The writer only buffers; WriteLine appends CR LF and Write appends nothing, so "sec" and "ond"
  // form one line.
  CTextWriter writer(path);
  writer.WriteLine("first");
  writer.Write("sec");
  writer.WriteLine("ond");
  writer.WriteLine("");
  EXPECT_FALSE(fs::exists(path));  // nothing reaches the file before Close
  ASSERT_TRUE(writer.Close());

  std::string contents;
  // 16u << 20 is a 16 MiB size limit, far above this small file.
  ASSERT_TRUE(ReadWholeFile(path, contents, 16u << 20));
  EXPECT_EQ(contents, "first\r\nsecond\r\n\r\n");

  CLineReader reader;
  ASSERT_TRUE(reader.Open(path, 1u << 20));
  std::string line;
  std::vector<std::string> lines;
  while (reader.ReadLine(line) == Status::Line) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", ""}));
  // Only out.txt remains, so Close leaves no other file in the folder.
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"out.txt"}));
}

TEST_F(TextFile, WholeFileRoundTripKeepsEveryByteAndReplacesTheOld) {
  const std::string path = PathOf("data.bin");
  // The length 9 is passed explicitly because the bytes contain a NUL, which would otherwise end
  // the string after "a".
  const std::string bytes("a\0b\r\n\xFF\xE9\n\r", 9);
  // The longer old contents check that the new data replaces the file completely rather than
  // leaving the old tail behind.
  ASSERT_TRUE(WriteWholeFile(path, "old contents that are longer"));
  ASSERT_TRUE(WriteWholeFile(path, bytes));
  std::string contents = "stale";
  ASSERT_TRUE(ReadWholeFile(path, contents, 16u << 20));
  EXPECT_EQ(contents, bytes);
  // The temporary file is gone once it has been renamed into place.
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"data.bin"}));
}

TEST_F(TextFile, WritingIntoAMissingFolderFails) {
  const std::string path = PathOf("missing/out.txt");
  EXPECT_FALSE(WriteWholeFile(path, "x"));
  // With the folder missing, both WriteWholeFile and the writer's Close fail, and no file of any
  // kind appears.
  CTextWriter writer(path);
  writer.WriteLine("x");
  EXPECT_FALSE(writer.Close());
  std::string contents = "kept";
  EXPECT_FALSE(ReadWholeFile(path, contents, 16u << 20));
  EXPECT_EQ(contents, "kept");
  EXPECT_TRUE(FolderEntries().empty());
}

// Only a regular file is read, and only up to the caller's limit; whatever is
// refused leaves the caller's text alone. A pipe without a writer must not block.
TEST_F(TextFile, ReadsOnlyARegularFileWithinTheLimit) {
  const std::string small = PathOf("small.txt");
  ASSERT_TRUE(WriteWholeFile(small, "12345"));
  const std::string big = PathOf("big.bin");
  {
    // Sparse: the size is checked before a byte is read.
    std::ofstream touch(big);
  }
  std::error_code ec;
  // 2^33 + 1 is 8589934593 bytes. The file is sparse, so it uses no disk space, and a limit of
  // 2^33 is one byte short.
  fs::resize_file(big, (std::uintmax_t{1} << 33) + 1, ec);
  ASSERT_FALSE(ec) << ec.message();
  const std::string fifo = PathOf("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string fifoLink = PathOf("pipe-link");
  // The link is followed, so the target's type decides: a link to the pipe is refused, and a link
  // to small.txt is read.
  fs::create_symlink(fifo, fifoLink, ec);
  ASSERT_FALSE(ec) << ec.message();
  const std::string fileLink = PathOf("small-link");
  fs::create_symlink(small, fileLink, ec);
  ASSERT_FALSE(ec) << ec.message();
  ASSERT_TRUE(fs::create_directory(PathOf("folder")));

  struct Case {
    const char* what;
    std::string path;
    std::uintmax_t maxBytes;
    FileReadResult expected;
    std::string contents;  // when read
  };
  // The limits sit exactly at the size of small.txt (5 bytes) and one byte under it. /dev/zero is
  // a character device that never ends. An empty path cannot be opened.
  const Case cases[] = {
      {"exactly the limit", small, 5, FileReadResult::Read, "12345"},
      {"one byte over", small, 4, FileReadResult::TooLarge, ""},
      {"a link to a file", fileLink, 5, FileReadResult::Read, "12345"},
      {"a large sparse file", big, std::uintmax_t{1} << 33, FileReadResult::TooLarge, ""},
      {"a folder", PathOf("folder"), 1 << 20, FileReadResult::NotRegular, ""},
      {"a pipe", fifo, 1 << 20, FileReadResult::NotRegular, ""},
      {"a link to a pipe", fifoLink, 1 << 20, FileReadResult::NotRegular, ""},
      {"a device without end", "/dev/zero", 1 << 20, FileReadResult::NotRegular, ""},
      {"nothing there", PathOf("none"), 1 << 20, FileReadResult::CannotOpen, ""},
      {"no name", "", 1 << 20, FileReadResult::CannotOpen, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string contents = "kept";
    EXPECT_EQ(ReadRegularFile(c.path, c.maxBytes, contents), c.expected);
    EXPECT_EQ(contents, c.expected == FileReadResult::Read ? c.contents : "kept");
    contents = "kept";
    EXPECT_EQ(ReadWholeFile(c.path, contents, c.maxBytes), c.expected == FileReadResult::Read);
    CLineReader reader;
    // The reader is first given "stale\n", so a refused Open has to drop the old text; ReadLine
    // then reports End with an empty line.
    reader.OpenText("stale\n");
    EXPECT_EQ(reader.Open(c.path, c.maxBytes), c.expected == FileReadResult::Read);
    EXPECT_EQ(reader.OpenResult(), c.expected);
    std::string line;
    // "12345" has no line end, so a successful open yields exactly one Line holding the whole
    // contents.
    EXPECT_EQ(reader.ReadLine(line) == Status::Line, c.expected == FileReadResult::Read);
    EXPECT_EQ(line, c.expected == FileReadResult::Read ? c.contents : "");
  }
}

}  // namespace text_file_test
}  // namespace tavrin
