/*
 * Finishes a clause as a sentence; a first byte outside a to z, such as a digit's, stays as it is.
 */
#include "bytes/sentence.h"

namespace bytes {

std::string sentence(std::string_view clause)
{
    if (clause.empty()) {
        return {};
    }
    std::string said(clause);
    if (said.front() >= 'a' && said.front() <= 'z') {
        said.front() = static_cast<char>(said.front() - 'a' + 'A');
    }
    return said + ".";
}

}  // namespace bytes
