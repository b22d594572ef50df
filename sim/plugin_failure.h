#pragma once

// Failures raised inside a plug-in, as the step and the load flow pass them on.

#include <exception>
#include <stdexcept>
#include <string>

namespace colonyx {

// A plug-in crashed or overran its time; the text says which, where and when.
class PluginFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text of a failure caught by the caller of Step or of the load flow.
inline std::string DescribeFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (const char* text) {
        return text ? text : "(null)";
    } catch (const std::string& text) {
        return text;
    } catch (...) {
        return "A plug-in raised a failure of an unknown kind.";
    }
}

}  // namespace colonyx
