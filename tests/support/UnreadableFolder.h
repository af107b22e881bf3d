#pragma once

#include <filesystem>
#include <utility>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

// The capabilities that let a process read past file permissions; root has them, and CI may run as root.
inline constexpr unsigned kFileAccessOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// A folder that neither this thread nor a program it starts (see SetAsideFileAccessOverridesForExec) may list
// while this lives: no permissions, and the thread's file access overrides set aside until the end.
class UnreadableFolder {
public:
    explicit UnreadableFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::filesystem::permissions(folder_, std::filesystem::perms::none);
        saved_ = Get();
        Capabilities lowered = saved_;
        lowered.data[0].effective &= ~kFileAccessOverrides;
        Set(lowered);
    }
    ~UnreadableFolder() {
        Set(saved_);
        std::error_code ignored;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
    }
    UnreadableFolder(const UnreadableFolder&) = delete;
    UnreadableFolder& operator=(const UnreadableFolder&) = delete;

private:
    struct Capabilities {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    };
    static Capabilities Get() {
        Capabilities caps;
        ::syscall(SYS_capget, &caps.header, caps.data);
        return caps;
    }
    // Without the capabilities there is nothing to set aside; the permissions alone keep the folder shut.
    static void Set(Capabilities caps) { ::syscall(SYS_capset, &caps.header, caps.data); }

    std::filesystem::path folder_;
    Capabilities saved_;
};

// For a child between fork and exec: root gets its capabilities back on exec unless they leave the bounding set.
inline void SetAsideFileAccessOverridesForExec() {
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
}

}  // namespace testing_support
