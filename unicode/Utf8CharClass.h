// The one-character object over UTF-8 octets. Every character-aware step of
// the record library puts its questions to an object of this class.
//
// The class is grouped by concern; each group keeps its public members and
// the private state only it uses together, so that the groups stay apart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vendral {

class Utf8CharClass {
public:
    Utf8CharClass();

    // ---- Character object: current character, key, octet structure,
    // ---- normalisation scheme, structural characters (unicode/)


    // ---- Code forms: UTF-16 and hexadecimal (unicode/)


    // ---- Case mappings (unicode/)


    // ---- General categories (unicode/)


    // ---- Per-character normalisation (unicode/)


    // ---- Decimal digit values (unicode/)


    // ---- Compatibility decompositions (unicode/, private lookup)


    // ---- One-character MARC-8 <-> UTF-8 translators (charset/)


    // ---- Named special characters (charset/)


};

}  // namespace vendral
