// SPDX-License-Identifier: GPL-3.0-or-later
// The application identity, shared by start-up, the file format and the command line.
#pragma once

namespace Version {
constexpr char ApplicationName[] = "VL940";
constexpr char OrganizationName[] = "TRV";
constexpr char OrganizationDomain[] = "trv-lighting.example";
constexpr char ApplicationVersion[] = "2.1";
} // namespace Version
