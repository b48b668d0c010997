// Every document is well-formed whatever the record holds, and MARCXML of
// real records is valid against the MARC 21 slim schema and reads back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "record/Utf8MarcRecordClass.h"
#include "testsupport/Iso2709Fields.h"
#include "testsupport/RecordBuilder.h"
#include "testsupport/TestSupport.h"
#include "xml/XmlTestSupport.h"

namespace vendral {
namespace {

namespace fs = std::filesystem;
using testing::Fingerprint;

std::vector<std::string> FixtureRecords(const char* name) {
    std::vector<std::string> out;
    const std::string file = testing::ReadWholeFile(testing::TestDataDir() / name);
    for (std::string_view raw : testing::SplitRecords(file)) out.emplace_back(raw);
    return out;
}

// A record with control octets wherever a record may hold them.
std::string ControlOctetRecord() {
    return testing::BuildRecord("00000nam a2200000 a 4500",
                                {{"001", "id\x01"},
                                 {"008", std::string("920219s\x02\x03\x04\x05    xx            000 0 \x06\x07\x08 d")},
                                 {"041", "0 \x1F" "a\x0B" "ab\x1F" "\x0E" "x"},
                                 {"100", "1 \x1F" "aName\x1B(N\x1F" "\x02" "code"},
                                 {"245", "10\x1F" "a\x0C" "Title\x7F\x1F" "b\x10"},
                                 {"650", " 0\x1F" "aTopic\x01\x1F" "x\x02"},
                                 {"856", "40\x1F" "u\x03\x1F" "q\x04"}});
}

// Reads each record in both a UTF-8 and a MARC-8 record object, exports
// every form, and checks that the record is as it was and that every
// document is well-formed.
TEST(XmlWellFormed, HostileRecordsInEveryForm) {
    VENDRAL_REQUIRE_PROGRAM("xmllint");
    std::vector<std::string> records = FixtureRecords("xml-hostile-utf8.mrc");
    for (const std::string& r : FixtureRecords("xml-hostile-marc8.mrc")) records.push_back(r);
    records.push_back(ControlOctetRecord());
    ASSERT_EQ(records.size(), 3u);
    std::vector<std::string> documents, labels;
    for (size_t i = 0; i < records.size(); ++i) {
        for (const char* set : {"U", "M"}) {
            Utf8MarcRecordClass r;
            r.CharacterSetOut(set);
            r.MarcRecordIn(records[i]);
            ASSERT_EQ(r.IsMarcErrorText(), "") << i;
            ASSERT_TRUE(r.FldFindFirst("245"));
            const std::string before = Fingerprint(r);
            for (int32_t form : {0, 1, 2}) {
                std::string doc = r.XMLRecordOut(form);
                EXPECT_EQ(Fingerprint(r), before) << i << set << form;
                if (doc.empty()) continue;  // MODS is not written yet
                labels.push_back("record " + std::to_string(i) + " in " + set + ", form " + std::to_string(form));
                documents.push_back(std::move(doc));
            }
        }
    }
    ASSERT_GE(documents.size(), 12u);
    const auto verdicts = testing::LintDocuments(documents);
    for (size_t d = 0; d < documents.size(); ++d)
        EXPECT_TRUE(verdicts[d].wellFormed) << labels[d] << "\n" << verdicts[d].complaints << documents[d];
}

TEST(XmlWellFormed, HostileValuesArriveIntact) {
    const std::string cyrillicAndCjk =
        "\xD0\x92\xD0\xBE\xD0\xB9\xD0\xBD\xD0\xB0 \xD0\xB8 \xD0\xBC\xD0\xB8\xD1\x80 "
        "\xE6\x88\xB0\xE7\x88\xAD\xE8\x88\x87\xE5\x92\x8C\xE5\xB9\xB3";
    for (const char* fixture : {"xml-hostile-utf8.mrc", "xml-hostile-marc8.mrc"}) {
        const std::string record = FixtureRecords(fixture).at(0);
        const bool utf8 = std::string(fixture).find("utf8") != std::string::npos;
        Utf8MarcRecordClass r;
        // Each in its own set, so that reading changes nothing.
        r.CharacterSetOut(utf8 ? "U" : "M");
        r.MarcRecordIn(record);
        ASSERT_EQ(r.IsMarcErrorText(), "") << fixture;
        // The non-Latin runs of the title as the record translation gives
        // them in UTF-8: in the documents as they are, none dropped.
        Utf8MarcRecordClass inUtf8;
        inUtf8.CharacterSetOut("U");
        inUtf8.MarcRecordIn(record);
        ASSERT_TRUE(inUtf8.FldFindFirst("245") && inUtf8.SfdFindFirst("a"));
        const std::string title = inUtf8.SfdText();
        const std::string runs = title.substr(title.find("'title' ") + 8);
        if (utf8) EXPECT_EQ(runs, cyrillicAndCjk);
        else EXPECT_GE(runs.size(), cyrillicAndCjk.size());

        const std::string marcXml = r.XMLRecordOut(0), dc = r.XMLRecordOut(2);
        for (const std::string& text :
             {"<marc:subfield code=\"a\">The &lt;b&gt;bold&lt;/b&gt; &amp; &quot;quoted&quot; &apos;title&apos; " +
                  runs + "</marc:subfield>",
              std::string("<marc:subfield code=\"&quot;\">quote code</marc:subfield>"),
              std::string("<marc:subfield code=\"&lt;\">lt code</marc:subfield>"),
              std::string("<marc:controlfield tag=\"001\">a&lt;b&gt;&amp;c&quot;d&apos;e</marc:controlfield>")})
            EXPECT_NE(marcXml.find(text), std::string::npos) << fixture << " " << text << "\n" << marcXml;
        for (const std::string& text :
             {std::string("<dc:language>a&amp;b</dc:language>"), std::string("<dc:language>e&lt;g</dc:language>"),
              std::string("<dc:date>&amp;&lt;&gt;&apos;</dc:date>"),
              std::string("<dc:language>&quot;&amp;&lt;</dc:language>"), "&apos;title&apos; " + runs + " "})
            EXPECT_NE(dc.find(text), std::string::npos) << fixture << " " << text << "\n" << dc;
    }
}

// The MARC 21 slim schema's patterns, for telling a record that no valid
// document can show from a fault of the writer.
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Upper(char c) { return c >= 'A' && c <= 'Z'; }
bool Lower(char c) { return c >= 'a' && c <= 'z'; }
bool Alnum(char c) { return Digit(c) || Upper(c) || Lower(c); }

bool LeaderFits(const std::string& l) {
    if (l.size() != 24) return false;
    for (size_t i = 0; i < 24; ++i) {
        const char c = l[i];
        bool ok;
        if (i < 5 || (i >= 12 && i < 17)) ok = Digit(c) || c == ' ';
        else if (i == 6) ok = Alnum(c);
        else if (i == 10 || i == 11) ok = c == '2' || c == ' ';
        else if (i < 20) ok = Alnum(c) || c == ' ';
        else ok = true;
        if (!ok) return false;
    }
    const std::string end = l.substr(20);
    return end == "4500" || end == "    ";
}

// A tag of three: a first octet 1-9 or a letter, then digits or letters
// of the same case as any letter before them; "0" first wants a second
// octet 1-9 or a letter.
bool DataTagFits(const std::string& t) {
    if (t.size() != 3) return false;
    for (const auto cased : {Upper, Lower}) {
        const auto ok = [&](char c) { return Digit(c) || cased(c); };
        if (t[0] == '0' ? (t[1] != '0' && ok(t[1]) && ok(t[2])) : (t[0] != '0' && ok(t[0]) && ok(t[1]) && ok(t[2])))
            return true;
    }
    return false;
}

bool SchemaCanHold(Utf8MarcRecordClass r, std::string& why) {
    static const std::string codePunctuation = "!\"#$%&'()*+,-./:;<=>?{}_^`~[]\\";
    if (!LeaderFits(r.Leader())) why += "leader " + r.Leader() + "; ";
    r.FldMoveTop();
    while (r.FldMoveNext()) {
        if (r.FldDeleted()) continue;
        const std::string t = r.FldTag();
        if (t.compare(0, 2, "00") == 0) {
            if (t.size() != 3 || t[2] == '0' || !Alnum(t[2])) why += "control tag " + t + "; ";
            continue;
        }
        if (!DataTagFits(t)) why += "tag " + t + "; ";
        const std::string ind = r.FldInd();
        for (size_t i = 0; i < 2; ++i)
            if (i >= ind.size() || !(Digit(ind[i]) || Lower(ind[i]) || ind[i] == ' ')) why += "indicator of " + t + "; ";
        r.SfdMoveTop();
        while (r.SfdMoveNext()) {
            const std::string c = r.SfdCode();
            if (!r.SfdDeleted() &&
                !(c.size() == 1 && (Alnum(c[0]) || codePunctuation.find(c[0]) != std::string::npos)))
                why += "code in " + t + "; ";
        }
    }
    return why.empty();
}

struct HeldRecord {
    std::string where;
    std::string leader;
    std::vector<testing::RawField> fields;  // the live fields with a live subfield, as written
    std::string document;
    std::vector<std::string> otherForms;  // MODS and Dublin Core, when written
    bool schemaCanHold = false;
    bool fitsIso2709 = true;  // else yaz cannot write it back out
    std::string why;
};

// Every corpus record the record object accepts, in UTF-8: its MARCXML
// with what the read-back needs, or else its other forms.
std::vector<HeldRecord> CorpusDocuments(bool marcXml) {
    std::vector<HeldRecord> held;
    testing::ForEachCorpusRecord([&](Utf8MarcRecordClass& r, const std::string& at) {
        if (!r.IsMarcErrorText().empty()) return;
        HeldRecord h;
        h.where = at;
        if (!marcXml) {
            for (int32_t form : {1, 2})
                if (std::string doc = r.XMLRecordOut(form); !doc.empty()) h.otherForms.push_back(std::move(doc));
            held.push_back(std::move(h));
            return;
        }
        h.leader = r.Leader();
        h.document = r.XMLRecordOut(0);
        h.schemaCanHold = SchemaCanHold(r, h.why);
        h.fitsIso2709 = !r.MarcRecordOut().empty();
        r.FldMoveTop();
        while (r.FldMoveNext()) {
            const std::string text = r.FldText();
            if (r.FldDeleted() || (!r.FldIsControl() && text.empty())) continue;
            h.fields.push_back({r.FldTag(), r.FldIsControl() ? "" : r.FldInd(), text});
        }
        held.push_back(std::move(h));
    });
    return held;
}

class XmlCorpus : public ::testing::Test {
protected:
    void SetUp() override {
        VENDRAL_REQUIRE_SHARED();
        if (!fs::is_directory(testing::SharedDir() / "corpus")) GTEST_SKIP() << "no corpus";
        VENDRAL_REQUIRE_PROGRAM("xmllint");
    }
};

TEST_F(XmlCorpus, OtherFormsAreWellFormed) {
    std::vector<std::string> documents, where;
    for (const HeldRecord& h : CorpusDocuments(false))
        for (const std::string& doc : h.otherForms) {
            documents.push_back(doc);
            where.push_back(h.where);
        }
    ASSERT_GT(documents.size(), 1000u);
    const auto verdicts = testing::LintDocuments(documents);
    for (size_t i = 0; i < documents.size(); ++i)
        ASSERT_TRUE(verdicts[i].wellFormed) << where[i] << "\n" << verdicts[i].complaints << documents[i];
    std::printf("%zu MODS and Dublin Core documents of the corpus well-formed\n", documents.size());
}

TEST_F(XmlCorpus, MarcXmlIsWellFormedValidAndReadsBack) {
    if (!fs::exists(testing::SlimSchema())) GTEST_SKIP() << "no schema";
    VENDRAL_REQUIRE_PROGRAM("yaz-marcdump");
    const std::vector<HeldRecord> held = CorpusDocuments(true);
    ASSERT_GT(held.size(), 1000u);
    std::vector<std::string> documents;
    for (const HeldRecord& h : held) documents.push_back(h.document);

    const auto verdicts = testing::LintDocuments(documents, testing::SlimSchema().string());
    long valid = 0, unholdable = 0;
    for (size_t i = 0; i < held.size(); ++i) {
        ASSERT_TRUE(verdicts[i].wellFormed) << held[i].where << "\n" << verdicts[i].complaints;
        // Invalid only where the record itself holds what the schema forbids.
        EXPECT_EQ(verdicts[i].valid, held[i].schemaCanHold)
            << held[i].where << ": " << held[i].why << "\n" << verdicts[i].complaints;
        valid += verdicts[i].valid;
        unholdable += !held[i].schemaCanHold;
    }

    // yaz reads each document back to the fields that were written; texts
    // differ only where a character XML cannot hold became a marker.
    long fields = 0, marked = 0, skipped = 0;
    const size_t batch = 300;
    for (size_t from = 0; from < held.size(); from += batch) {
        const size_t to = std::min(held.size(), from + batch);
        const std::string back =
            testing::YazMarcFromMarcXml(std::vector<std::string>(documents.begin() + from, documents.begin() + to));
        const auto records = testing::SplitRecords(back);
        ASSERT_EQ(records.size(), to - from) << "yaz-marcdump read " << records.size() << " of " << to - from;
        for (size_t i = from; i < to; ++i) {
            const HeldRecord& h = held[i];
            testing::RawRecord rec;
            ASSERT_TRUE(testing::ParseRecord(records[i - from], rec)) << h.where;
            // yaz writes what ISO 2709 can hold, with the indicator count and
            // subfield-code length the leader gives.
            if (!h.fitsIso2709 || h.leader.compare(10, 2, "22") != 0) {
                ++skipped;
                continue;
            }
            EXPECT_EQ(rec.leader.substr(5, 5) + rec.leader.substr(17, 3), h.leader.substr(5, 5) + h.leader.substr(17, 3))
                << h.where;
            ASSERT_EQ(rec.fields.size(), h.fields.size()) << h.where;
            for (size_t f = 0; f < h.fields.size(); ++f) {
                ++fields;
                EXPECT_EQ(rec.fields[f].tag, h.fields[f].tag) << h.where;
                EXPECT_EQ(rec.fields[f].indicators, h.fields[f].indicators) << h.where << " " << h.fields[f].tag;
                if (rec.fields[f].text == h.fields[f].text) continue;
                ++marked;
                EXPECT_NE(rec.fields[f].text.find("[UTF8+"), std::string::npos)
                    << h.where << " " << h.fields[f].tag << "\n" << h.fields[f].text << "\n" << rec.fields[f].text;
            }
        }
    }
    std::printf("%zu corpus records: %ld valid MARCXML, %ld holding what the schema forbids; "
                "%ld fields read back, %ld of them with marked characters; %ld records too long for ISO 2709 "
                "or not of 2 indicators and 2-octet codes not read back\n",
                held.size(), valid, unholdable, fields, marked, skipped);
}

}  // namespace
}  // namespace vendral
