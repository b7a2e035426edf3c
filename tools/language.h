// The language the two list tools speak: the one the user's environment asks
// for, as gettext reads it, or Windows' display language where nothing is set.
#pragma once

namespace tools {

void speak_the_users_language();

}  // namespace tools
