// The record object: one MARC 21 record at a time, with the settings under
// which it is read, edited, ordered, translated and written.
//
// One class, implemented across the subsystem folders; this header is its
// map. Each group keeps its public members and the private state only it
// uses together, so that the groups stay apart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "record/MarcClassError.h"
#include "unicode/Utf8CharClass.h"

namespace vendral {

class Utf8MarcRecordClass {
public:
    Utf8MarcRecordClass();

    // ---- Object state, construction, switches and result flags (record/)


    // ---- Field table and subfield lists (record/)


    // ---- Record constant lists (record/)


    // ---- Text-mode string helpers (record/)


    // ---- Text utilities (record/)


    // ---- Heading normalisation (record/)


    // ---- Record character-set survey (record/)


    // ---- Character-set state (charset/)


    // ---- Named special characters (charset/)


};

}  // namespace vendral
