// Sequential reader of a file of MARC 21 records, plain or segmented, and the
// whole-file character-set survey.
//
// Plain files: ISO 2709 records one after another; anything that is not a
// decimal digit between them is skipped. Segmented files: each record in
// segments of a one-character kind (0 whole, 1 first, 2 middle, 3 last), a
// four-character length counting the five-character head, then the data;
// blanks before a head are skipped. A file is segmented when its 6th
// character is a digit and its 11th is not; a file shorter than 29 characters
// does not open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/platform/SequentialFile.h"

namespace vendral {

class Utf8MarcRecordClass;

// Digits where every ISO 2709 record has them: the record length (0-4), the
// base address of data (12-16), and the length and start of the first
// directory entry (27-35), and the field terminator that ends the directory
// just before the base address. Text, XML, programs and random octets almost
// never have all of them.
bool HasIso2709Shape(std::string_view record);

class Utf8MarcFileClass {
public:
    Utf8MarcFileClass();
    ~Utf8MarcFileClass();
    Utf8MarcFileClass(const Utf8MarcFileClass&) = delete;
    Utf8MarcFileClass& operator=(const Utf8MarcFileClass&) = delete;

    // Opens the file, closing any file open before, and decides its framing.
    // Never reports an error: a file that cannot be opened leaves none open.
    void OpenFile(const std::string& sMarcFileName);
    bool FileIsSegmented() const { return FileIsSegmented_; }
    // No file is open, or the last read found no further record.
    bool EndOfFile() const { return EndOfFile_; }
    // The next record, cut by the length the file states; false (with an
    // empty record, and the file closed) when there is none.
    bool ReadNextRecord(std::string& sRecord);
    void CloseFile();
    // The file's character set, one of "M", "O", "V", "U"; "M" with no file
    // open. Leaves the file positioned where it was.
    std::string Quillarate();
    std::string MarcFileName() const { return MarcFileName_; }
    void MarcFileName(const std::string& vNewValue) { OpenFile(vNewValue); }
    // Records read since the file was last opened.
    int32_t RecordIndex() const { return RecordIndex_; }

    // The last attempt to open a file succeeded (the survey's own reopenings
    // count), so callers can tell a file that cannot be opened from one that
    // holds no records.
    bool FileOpened() const { return FileOpened_; }
    // Records the last survey read: 0 when it found no file open or no record.
    int32_t RecordsSurveyed() const { return RecordsSurveyed_; }
    // The last survey met at least one record of ISO 2709 shape (see
    // HasIso2709Shape). The reader cuts a "record" at any digit, so a text
    // file or random octets still give records and a verdict; this tells
    // them from a file of MARC records.
    bool SurveyFoundMarcRecord() const { return SurveyFoundMarcRecord_; }

private:
    // The next record, as a view into the read buffer when it lies there
    // whole, else copied into `scratch` and viewed there.
    bool NextRecord(std::string_view& record, std::string& scratch);
    bool ReadNextSegmentedRecord(std::string& sRecord);
    void DetectSegmentedFile();
    bool EndReading(std::string& sRecord);
    void Completed();

    std::string MarcFileName_;
    bool FileIsSegmented_ = false;
    bool EndOfFile_ = true;
    bool SegmentationDecided_ = false;
    int32_t RecordIndex_ = 0;
    bool FileOpened_ = false;
    int32_t RecordsSurveyed_ = 0;
    bool SurveyFoundMarcRecord_ = false;
    platform::SequentialFile Input_;
    std::unique_ptr<Utf8MarcRecordClass> SurveyRecord_;
};

}  // namespace vendral
