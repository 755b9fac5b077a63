# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the vl940ctl man page from the built program's own help, with every command's help
# as a section of its own:
#   cmake -DCTL=path/to/vl940ctl -DHELP2MAN=help2man -DWORK=dir -DOUT=vl940ctl.1 -P manpage.cmake
# The program runs with a settings folder of its own, so the page is in English whatever the
# language chosen on the build machine.
set(env ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${WORK}/config HOME=${WORK} ASAN_OPTIONS=detect_leaks=0)
file(MAKE_DIRECTORY ${WORK})

set(commands discover backup restore status clear-errors label check)
set(include "[NAME]\nvl940ctl \\- configure and watch VL940 dimmers from the command line\n\n[COMMANDS]\n")
foreach(command IN LISTS commands)
    execute_process(COMMAND ${env} ${CTL} ${command} --help
                    OUTPUT_VARIABLE help RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${CTL} ${command} --help failed: ${result}")
    endif()
    # troff: a backslash is written doubled; a line must not start with a control character.
    string(REPLACE "\\" "\\\\" help "${help}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
    string(APPEND include ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
string(APPEND include "
[ENVIRONMENT]
.TP
.B VL940_PASSWORD
The password when -p is not given; it keeps the password out of the process list.

[FILES]
.TP
.I ~/.config/TRV/VL940.conf
The settings of the VL940 window; vl940ctl reads the interface language from it.

[SEE ALSO]
The user manuals of the VL940 window, VL940_M_en.pdf and VL940_M_pl.pdf, in the documentation
folder (/usr/share/doc/vl940 or the installation prefix's share/doc/vl940).
")
file(WRITE ${WORK}/vl940ctl.h2m "${include}")

execute_process(COMMAND ${env} ${HELP2MAN} --no-info --section=1 --include=${WORK}/vl940ctl.h2m
                        --output=${OUT} ${CTL}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "help2man failed: ${result}")
endif()
