// BuildOnce: builds part of a window the first time it is needed, so creating the hidden windows at
// start-up stays cheap.
#pragma once

#include <functional>

class BuildOnce {
public:
    explicit BuildOnce(std::function<void()> build) : build_(std::move(build)) {}

    /// Runs the build the first time only. Callable from const accessors: building once is not a
    /// change anyone outside the window can observe.
    void operator()() const {
        if (!build_)
            return;
        const std::function<void()> build = std::move(build_);
        build_ = nullptr;
        build();
    }

private:
    mutable std::function<void()> build_;
};
