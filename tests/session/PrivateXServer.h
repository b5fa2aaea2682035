// An X server of the test's own (Xvfb), for the checks that need a real window: it picks a
// free display number itself (-displayfd), so tests and other users of the machine never
// collide, and it is stopped by its own process id when the object goes.
#pragma once

#include <sys/types.h>

#include <string>

class PrivateXServer {
public:
    // Starts Xvfb with one 24-bit screen of the given size; display() is empty and error()
    // says why when it could not.
    PrivateXServer(int width, int height);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", as DISPLAY wants it.
    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }

    // Whether an Xvfb program is on the PATH at all.
    static bool available();

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};
