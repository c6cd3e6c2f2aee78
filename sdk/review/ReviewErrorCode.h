#pragma once
// Answers of a review-flow request. The names are the settings file's texts.
#include <optional>
#include <string>

namespace sdk {

enum class ReviewErrorCode { NoError = 0, ServiceUnavailable, NetworkError, RequestRefused, InternalError };

const char* ToString(ReviewErrorCode code);
// The code named `text`; none for an unknown name.
std::optional<ReviewErrorCode> ReviewErrorCodeFromString(const std::string& text);

}  // namespace sdk
