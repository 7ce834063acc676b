#pragma once
#include <optional>
#include <string>

namespace beb {

struct TDate {
    int year = 2000;
    int month = 1;
    int day = 1;
};

struct TTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// What only the host knows. gui implements it; tests inject fakes.
class HostServices {
public:
    virtual ~HostServices() = default;
    virtual TDate today() const = 0;
    // The local time of day. Hosts with an injected clock override it.
    virtual TTime timeOfDay() const;
    // Pixel size of a picture file, or nothing when it is missing or unreadable.
    struct Size { int width = 0; int height = 0; };
    virtual std::optional<Size> pictureSize(const std::string& path) const = 0;
    // Whether the file is a picture that is too large to decode (pictureSize
    // then has no answer): the drawing says so instead of "fehlt".
    virtual bool pictureTooLarge(const std::string&) const { return false; }
    virtual bool fileExists(const std::string& path) const = 0;
    virtual std::string programDir() const = 0;
    virtual std::string writableDir() const = 0;
};

// The kinds of message boxes the program shows.
enum class MsgKind { Information, Warning, Error, Confirmation };
enum class MsgAnswer { Ok, Yes, No, Cancel };

// Shows a message: a box in the plan window, a line on standard error in bebtool.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MsgAnswer show(const std::string& text, MsgKind kind) = 0;
};

// A host for tests and tools: fixed date, no pictures, files looked up on disk.
class DefaultHost : public HostServices {
public:
    TDate fixedToday{2026, 12, 12};
    TTime fixedTime{12, 0, 0};
    bool useSystemClock = true;
    TDate today() const override;
    TTime timeOfDay() const override;
    std::optional<Size> pictureSize(const std::string&) const override { return std::nullopt; }
    bool fileExists(const std::string& path) const override;
    std::string programDir() const override { return "."; }
    std::string writableDir() const override { return "."; }
};

} // namespace beb
