#include "app/Utf8MarcFileClass.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "text/StringHelpers.h"
#include "record/Utf8MarcRecordClass.h"

namespace vendral {

namespace {

constexpr size_t kFramingProbe = 29;
constexpr size_t kLengthField = 5;
constexpr size_t kSegmentLengthField = 4;

// A length field: digits, with blanks before and between them ignored, up to
// the first other character; no digits give 0. Signs, points, exponents and
// radix prefixes are not numbers here: they end the field like any letter.
size_t LengthFieldValue(std::string_view field) {
    size_t value = 0;
    for (unsigned char c : field) {
        if (c == ' ') continue;
        if (!text::IsAsciiDigit(c)) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool AllDigits(std::string_view record, size_t first, size_t last) {
    for (size_t i = first; i <= last; ++i)
        if (!text::IsAsciiDigit(static_cast<unsigned char>(record[i]))) return false;
    return true;
}

}  // namespace

bool HasIso2709Shape(std::string_view record) {
    if (record.size() <= 35 || !AllDigits(record, 0, 4) || !AllDigits(record, 12, 16) || !AllDigits(record, 27, 35))
        return false;
    // Runs of digits (number-formatting tables in a program, say) pass the
    // test above; a directory of letters, digits and blanks up to the first
    // field terminator does not come by chance. Its length and the base
    // address are not asked: oversized and damaged records get them wrong.
    const size_t end = record.find('\x1E', 24);
    if (end == std::string_view::npos || end < 36) return false;
    for (size_t i = 24; i < end; ++i) {
        const auto c = static_cast<unsigned char>(record[i]);
        if (!text::IsAsciiDigit(c) && !text::IsAsciiUpper(c) && !text::IsAsciiLower(c) && c != ' ') return false;
    }
    return true;
}

Utf8MarcFileClass::Utf8MarcFileClass() = default;

Utf8MarcFileClass::~Utf8MarcFileClass() { CloseFile(); }

void Utf8MarcFileClass::OpenFile(const std::string& sMarcFileName) {
    MarcFileName_ = sMarcFileName;
    RecordIndex_ = 0;
    Input_.Close();
    EndOfFile_ = true;
    SegmentationDecided_ = false;
    FileOpened_ = false;
    if (sMarcFileName.empty()) return;
    if (!Input_.Open(sMarcFileName)) return;
    DetectSegmentedFile();
    if (!Input_.IsOpen()) return;
    EndOfFile_ = false;
    FileOpened_ = true;
}

void Utf8MarcFileClass::DetectSegmentedFile() {
    SegmentationDecided_ = true;
    FileIsSegmented_ = false;
    std::string start;
    if (!Input_.PeekStart(start, kFramingProbe)) {
        Input_.Close();
        return;
    }
    // In a segmented file the first head takes characters 1 to 5, so the
    // record length stands at 6 to 10 and Leader/05, a letter, at 11.
    FileIsSegmented_ = text::IsAsciiDigit(static_cast<unsigned char>(start[5])) &&
                       !text::IsAsciiDigit(static_cast<unsigned char>(start[10]));
}

void Utf8MarcFileClass::CloseFile() {
    Input_.Close();
    EndOfFile_ = true;
}

bool Utf8MarcFileClass::EndReading(std::string& sRecord) {
    CloseFile();
    sRecord.clear();
    return false;
}

void Utf8MarcFileClass::Completed() {
    EndOfFile_ = false;
    ++RecordIndex_;
}

bool Utf8MarcFileClass::ReadNextRecord(std::string& sRecord) {
    std::string_view record;
    if (!NextRecord(record, sRecord)) return false;
    if (record.data() != sRecord.data()) sRecord.assign(record);
    return true;
}

bool Utf8MarcFileClass::NextRecord(std::string_view& record, std::string& scratch) {
    record = {};
    scratch.clear();
    EndOfFile_ = true;
    // A count that could not grow any further ends reading rather than wrap.
    if (!Input_.IsOpen() || RecordIndex_ == INT32_MAX) return EndReading(scratch);
    if (FileIsSegmented_) {
        if (!ReadNextSegmentedRecord(scratch)) return false;
        record = scratch;
        return true;
    }

    if (!Input_.SkipToDigit()) return EndReading(scratch);
    const std::string_view buffered = Input_.Buffered();
    if (buffered.size() >= kLengthField) {
        const size_t length = std::max(LengthFieldValue(buffered.substr(0, kLengthField)), kLengthField);
        if (buffered.size() >= length) {
            record = buffered.substr(0, length);
            Input_.Advance(length);
            Completed();
            return true;
        }
    }
    // The record runs past the buffer (or the file): gather it piece by piece.
    if (!Input_.Append(scratch, kLengthField)) return EndReading(scratch);
    size_t length = LengthFieldValue(scratch);
    if (length > kLengthField) {
        scratch.reserve(length);
        if (!Input_.Append(scratch, length - kLengthField)) return EndReading(scratch);
    }
    record = scratch;
    Completed();
    return true;
}

bool Utf8MarcFileClass::ReadNextSegmentedRecord(std::string& sRecord) {
    // The record is cut to the length in its own first five characters, so
    // nothing beyond that length is kept, however many segments follow.
    std::string gathered;
    size_t keep = 0;
    bool keepKnown = false;
    auto gather = [&](size_t n) {
        while (n > 0) {
            size_t room;
            if (!keepKnown) {
                room = kLengthField - gathered.size();
            } else {
                room = keep > gathered.size() ? keep - gathered.size() : 0;
            }
            size_t take = std::min(n, room);
            if (take > 0) {
                if (!Input_.Append(gathered, take)) return false;
                n -= take;
                if (!keepKnown && gathered.size() == kLengthField) {
                    keep = LengthFieldValue(gathered);
                    keepKnown = true;
                }
                continue;
            }
            return Input_.Skip(n);
        }
        return true;
    };

    for (;;) {
        unsigned char kindChar;
        do {
            if (!Input_.NextOctet(kindChar)) return EndReading(sRecord);
        } while (kindChar == ' ');
        std::string head;
        if (!Input_.Append(head, kSegmentLengthField)) return EndReading(sRecord);
        int kind = text::IsAsciiDigit(kindChar) ? kindChar - '0' : 0;
        size_t segmentLength = LengthFieldValue(head);
        if (kind == 0 || kind == 1) {
            gathered.clear();
            keepKnown = false;
            keep = 0;
        }
        // A head without data adds nothing; a length below the head's own
        // five characters cannot be right and ends reading.
        if (segmentLength < kLengthField) return EndReading(sRecord);
        if (!gather(segmentLength - kLengthField)) return EndReading(sRecord);
        if (kind == 0 || kind == 3) break;
    }

    size_t recordLength = LengthFieldValue(std::string_view(gathered).substr(0, kLengthField));
    if (recordLength < gathered.size()) gathered.resize(recordLength);
    sRecord = std::move(gathered);
    Completed();
    return true;
}

std::string Utf8MarcFileClass::Quillarate() {
    RecordsSurveyed_ = 0;
    SurveyFoundMarcRecord_ = false;
    if (!Input_.IsOpen()) return "M";
    const int32_t position = RecordIndex_;
    CloseFile();
    OpenFile(MarcFileName_);

    // Only which letters occur counts, not how often or in what order.
    bool m = false, o = false, v = false, x = false, y = false;
    bool unicode = false;
    std::string scratch;
    std::string_view record;
    bool shaped = false;
    while (NextRecord(record, scratch)) {
        ++RecordsSurveyed_;
        shaped = shaped || HasIso2709Shape(record);
        if (!SurveyRecord_) SurveyRecord_ = std::make_unique<Utf8MarcRecordClass>();
        // The survey record's Quillarate, without copying the record out.
        const bool flaggedUnicode = record.size() >= 10 && record[9] == 'a';
        switch (SurveyRecord_->SurveyRecordOctets(record, flaggedUnicode).front()) {
            case 'U': unicode = true; break;
            case 'M': m = true; break;
            case 'O': o = true; break;
            case 'V': v = true; break;
            case 'X': x = true; break;
            case 'Y': y = true; break;
        }
        if (unicode) break;
    }
    // A "U" ends the survey early; whether the file holds any MARC record at
    // all is still to be found, by shape alone.
    while (!shaped && unicode && NextRecord(record, scratch)) shaped = HasIso2709Shape(record);
    SurveyFoundMarcRecord_ = shaped;

    std::string verdict;
    if (unicode) {
        verdict = "U";
    } else if (x && !v && !y && m != o) {  // exactly M and X, or exactly O and X
        verdict = "O";
    } else if (x) {
        verdict = !o ? "V" : (y || v) ? "M" : "O";
    } else {
        verdict = (y && v) ? "V" : "M";
    }

    CloseFile();
    OpenFile(MarcFileName_);
    while (RecordIndex_ < position && NextRecord(record, scratch)) {
    }
    return verdict;
}

}  // namespace vendral
