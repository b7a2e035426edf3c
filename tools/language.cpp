/*
 * Gathers the language settings of the environment and the system's interface language, has
 * wanted_languages weigh them, and hands the result to choose_language.
 */
#include "tools/language.h"

#include "messages/messages.h"
#include "platform/platform.h"

namespace tools {

// say is given no language, so a message worded before this call misses the choice.
void speak_the_users_language()
{
    messages::choose_language(messages::wanted_languages({.language_list = platform::environment_variable("LANGUAGE"),
                                                          .all = platform::environment_variable("LC_ALL"),
                                                          .messages = platform::environment_variable("LC_MESSAGES"),
                                                          .lang = platform::environment_variable("LANG"),
                                                          .interface = platform::interface_language()}));
}

}  // namespace tools
