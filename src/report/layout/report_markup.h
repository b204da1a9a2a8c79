#pragma once
// The HTML pieces of the report: escaping of names and addresses, links
// only to web addresses, and the visible text of a piece of markup (what a
// canvas measures).

#include <string>
#include <string_view>

namespace lumira {

// The text with &, <, >, " and ' written as entities.
std::string EscapeMarkup(std::string_view text);

// True for an address of the http or https scheme (any case), the only
// links a report carries.
bool IsWebLink(std::string_view address);

// <a href="address">text</a>, both escaped.
std::string AnchorMarkup(std::string_view address, std::string_view text);

// The text a reader sees: tags removed, the five entities above decoded,
// runs of blanks made one and blanks at both ends removed.
std::string MarkupVisibleText(std::string_view html);

// The address of the first anchor of a piece of markup, decoded; empty
// when it has none.
std::string FirstLinkTarget(std::string_view html);

}  // namespace lumira
