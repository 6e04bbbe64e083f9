#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/profile/GameInfos.h"

class JsonObjectText;

// The saved record as JSON, field names as in the record, in record order.
namespace GameInfosJson {

// Adds the 33 fields to an object being written.
void AppendFields(JsonObjectText& out, const GameInfos& infos);
std::string ToText(const GameInfos& infos);

// A record from a JSON object of saved fields; fields left out keep the value in `defaults`.
// An unknown field, a value of the wrong type or range, or an array of the wrong length is
// refused with a message that names the field.
std::optional<GameInfos> FromText(std::string_view text, const GameInfos& defaults, std::string& error);

}  // namespace GameInfosJson
