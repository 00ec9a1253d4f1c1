/*
 * Turns short letter strings into the colours, rows, stages and boards of the rules, and turns
 * rows back into letters, so that tests can state layouts and expected results as plain text. C is
 * the base of the way in, through Colours and Stage; Letter is the way back, through RowLetters,
 * and the two must agree on how the colours are numbered.
 */
#pragma once
// Boards written as letters: "RB|G|" is two pillars, R under B, and G; limits come separately.

#include <string>
#include <vector>

#include "game/gameplay/LevelData.h"
#include "game/gameplay/rules/Board.h"

namespace rulestest {

inline rules::Colour C(char letter) {
    switch (letter) {
        case 'B':
            return static_cast<rules::Colour>(ObjectType::BlueObject);
        case 'G':
            return static_cast<rules::Colour>(ObjectType::GreenObject);
        case 'O':
            return static_cast<rules::Colour>(ObjectType::OrangeObject);
        case 'P':
            return static_cast<rules::Colour>(ObjectType::PurpleObject);
        case 'R':
            return static_cast<rules::Colour>(ObjectType::RedObject);
        case 'T':
            return static_cast<rules::Colour>(ObjectType::TurquoiseObject);
        case 'Y':
            return static_cast<rules::Colour>(ObjectType::YellowObject);
    }
    return 0;
}

inline std::string Colours(const std::string& letters) {
    std::string out;
    for (char c : letters) out.push_back(static_cast<char>(C(c)));
    return out;
}

// The colour is used as an index, so ObjectType must number the seven colours 1 to 7 in this
// order. 0, which C returns for an unknown letter, comes back as '-'.
inline char Letter(rules::Colour c) {
    const char* letters = "-BGOPRTY";
    return letters[c];
}

inline std::string RowLetters(const rules::MergeRow& row) {
    std::string out;
    for (rules::Colour c : row) out.push_back(Letter(c));
    return out;
}

// Pillars bottom first, separated by '|'; one limit per pillar.
inline LevelStartInfo Stage(const std::string& pillars, const std::vector<int>& limits) {
    LevelStartInfo stage;
    size_t start = 0;
    // The limits decide how many pillars there are: text that runs out early gives empty pillars,
    // and text past the last limit is ignored.
    for (size_t i = 0; i < limits.size(); ++i) {
        size_t bar = pillars.find('|', start);
        std::string rings = pillars.substr(start, bar == std::string::npos ? bar : bar - start);
        start = bar == std::string::npos ? pillars.size() : bar + 1;
        SpawnInfo& s = stage.SpawnInfos.emplace_back();
        s.PillorLimit = limits[i];
        s.SpawnPosition = {static_cast<float>(i), 0, 0};
        for (char c : rings) s.ObjectTypes.push_back(static_cast<ObjectType>(C(c)));
    }
    return stage;
}

inline rules::Board MakeBoard(const std::string& pillars, const std::vector<int>& limits,
                              int slots = 7) {
    std::string error;
    return *rules::Board::FromStage(Stage(pillars, limits), slots, &error);
}

}  // namespace rulestest
