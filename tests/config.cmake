vd_add_test(test_location LIBS vd_config)

# Runs the built program as a process, as a user or a script would.
vd_add_test(test_commandline LIBS vd_data)
add_dependencies(test_commandline veldantis)
target_compile_definitions(test_commandline PRIVATE
  VELDANTIS_BINARY="$<TARGET_FILE:veldantis>"
  VELDANTIS_VERSION="${PROJECT_VERSION}")

# Installs the build into a temporary DESTDIR and checks what lands there.
vd_add_test(test_install LIBS Qt6::Gui)
add_dependencies(test_install veldantis vd_packaging_files)
target_compile_definitions(test_install PRIVATE
  CMAKE_PROGRAM="${CMAKE_COMMAND}"
  CPACK_PROGRAM="${CMAKE_CPACK_COMMAND}"
  BUILD_DIR="${CMAKE_BINARY_DIR}")
# The package is made from the plain build; lintian does not judge a
# sanitizer build's binary.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  target_compile_definitions(test_install PRIVATE VELDANTIS_SANITIZED=1)
endif()

# A seat started with a bad configuration: the defaults and one box.
vd_add_test(test_seatsettings GUI LIBS vd_app)

# A database made in a room's shared (setgid) folder is group-writable.
vd_add_test(test_sharedfolder LIBS vd_data)
