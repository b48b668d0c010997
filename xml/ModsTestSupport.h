// For the MODS tests: records built from fields, and the elements one
// element group appends, one per line of the document.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "record/RecordClassTestAccess.h"
#include "record/Utf8MarcRecordClass.h"
#include "testsupport/RecordBuilder.h"

namespace vendral::testing {

inline constexpr const char* kModsBookLeader = "00000nam a2200000 a 4500";

// A UTF-8 record with a control number and the given fields, loaded as the
// record reader loads it.
inline Utf8MarcRecordClass ModsRecord(const std::vector<BuiltField>& fields,
                                      const std::string& leader = kModsBookLeader) {
    Utf8MarcRecordClass r;
    r.CharacterSetOut("U");
    std::vector<BuiltField> all = {{"001", "control number"}};
    all.insert(all.end(), fields.begin(), fields.end());
    r.MarcRecordIn(BuildRecord(leader, all));
    return r;
}

// A data field written with "$" for the subfield delimiter.
inline BuiltField DollarField(const std::string& tag, std::string content) {
    for (char& c : content)
        if (c == '$') c = '\x1F';
    return {tag, content};
}

enum class ModsGroup { Subject, Classification, RelatedItem, Identifier };

inline std::string ModsGroupText(Utf8MarcRecordClass& r, ModsGroup group) {
    RecordClassTestAccess access(r);
    switch (group) {
    case ModsGroup::Subject: return access.ModsSubject();
    case ModsGroup::Classification: return access.ModsClassification();
    case ModsGroup::RelatedItem: return access.ModsRelatedItem();
    default: return access.ModsIdentifier();
    }
}

// The elements appended, split at the line prefix of the children of mods;
// "!" and the text when something stands before the first prefix.
inline std::vector<std::string> ModsElements(const std::string& text) {
    static const std::string prefix = "\r\n\t\t";
    std::vector<std::string> elements;
    if (text.empty()) return elements;
    size_t at = text.find(prefix);
    if (at != 0) return {"!" + text};
    while (at != std::string::npos) {
        const size_t next = text.find(prefix, at + prefix.size());
        const size_t from = at + prefix.size();
        elements.push_back(text.substr(from, next == std::string::npos ? next : next - from));
        at = next;
    }
    return elements;
}

inline std::vector<std::string> ModsGroupElements(ModsGroup group, const std::vector<BuiltField>& fields,
                                                  const std::string& nuc = "") {
    Utf8MarcRecordClass r = ModsRecord(fields);
    if (!nuc.empty()) r.Nuc(nuc);
    return ModsElements(ModsGroupText(r, group));
}

// One case of a table: the fields of a record and the elements one group
// appends for it.
struct ModsCase {
    const char* name;
    ModsGroup group;
    std::vector<BuiltField> fields;
    std::vector<std::string> elements;
    const char* nuc = "";
};

// A failing case names itself rather than dumping its octets.
inline void PrintTo(const ModsCase& c, std::ostream* os) { *os << c.name; }

// The tables of the group tests are instantiated on this fixture.
class ModsGroupCases : public ::testing::TestWithParam<ModsCase> {
public:
    static std::string Name(const ::testing::TestParamInfo<ModsCase>& info) { return info.param.name; }
};

}  // namespace vendral::testing

// The names the group tables of the MODS tests are written in.
namespace vendral {
using testing::DollarField;
using testing::ModsCase;
using testing::ModsGroup;
using testing::ModsGroupCases;
}  // namespace vendral
