// Reads a file of MARC records, prints each title (245 $a), marks it as
// edited, and writes every record again: all of them as ISO 2709 to OUT.mrc,
// and each as a MARCXML document of its own to OUT-1.xml, OUT-2.xml, ...
// A record that cannot be read, or written after the edit, is skipped with
// one line on standard error naming its number and the reason.
//   read_edit_write IN.mrc OUT
#include <fstream>
#include <iostream>
#include <string>

#include "app/Utf8MarcFileClass.h"
#include "record/Utf8MarcRecordClass.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: read_edit_write IN.mrc OUT\n";
        return 2;
    }
    const std::string out = argv[2];

    vendral::Utf8MarcFileClass file;
    vendral::Utf8MarcRecordClass record;
    record.CharacterSetOut("U");  // texts and output in UTF-8 (a new record object has "V")
    record.CharacterSetIn("M");   // records not flagged as UTF-8 are MARC-8 (not "V")
    file.OpenFile(argv[1]);
    std::ofstream marc(out + ".mrc", std::ios::binary);
    const auto skip = [&file](const std::string& why) {
        std::cerr << "record " << file.RecordIndex() << " skipped: " << why << '\n';
    };
    for (std::string text; file.ReadNextRecord(text);) {
        record.MarcRecordIn(text);
        if (!record.IsMarcErrorText().empty()) {  // refused: no record is held
            skip(record.IsMarcErrorText());
            continue;
        }
        if (record.FldFindFirst("245") && record.SfdFindFirst("a")) {
            std::cout << record.SfdText() << '\n';
            record.SfdText("[edited] " + record.SfdText());
        }
        const std::string iso2709 = record.MarcRecordOut();
        if (!record.MarcRecordOutErrorText().empty()) {  // e.g. a field grown past 9999 octets
            skip(record.MarcRecordOutErrorText());
            continue;
        }
        marc << iso2709;
        std::ofstream(out + "-" + std::to_string(file.RecordIndex()) + ".xml", std::ios::binary)
            << record.XMLRecordOut(0);
    }
    return file.RecordIndex() > 0 ? 0 : 1;
}
