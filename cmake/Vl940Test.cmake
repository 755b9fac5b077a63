# One helper registers every test: offscreen platform, a private settings folder,
# a timeout, labels, and (with PRIVATE_NET) a run inside a network namespace of its own.
#
#   vl940_add_test(tst_name SOURCES a.cpp ... LIBS lib ... [PRIVATE_NET] [TIMEOUT s] [LABELS l ...])
set(VL940_PRIVATE_NET ${CMAKE_CURRENT_LIST_DIR}/../scripts/private-net)

function(vl940_add_test name)
    cmake_parse_arguments(T "PRIVATE_NET" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
    target_compile_definitions(${name} PRIVATE VL940_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    if(T_PRIVATE_NET)
        add_test(NAME ${name} COMMAND ${VL940_PRIVATE_NET} $<TARGET_FILE:${name}>)
        list(APPEND T_LABELS network)
        # private-net exits 77 when no namespace can be made outside CI.
        set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    set(cfg ${CMAKE_BINARY_DIR}/test-home/${name})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        LABELS "${T_LABELS}"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${cfg}/config;XDG_DATA_HOME=${cfg}/data;XDG_CACHE_HOME=${cfg}/cache;XDG_RUNTIME_DIR=${cfg}/runtime;ASAN_OPTIONS=detect_leaks=0")
endfunction()
