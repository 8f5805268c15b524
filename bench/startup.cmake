# The bare window that bench/startup.py measures Veldantis against.
qt_add_executable(startup_reference startup_reference.cpp)
target_link_libraries(startup_reference PRIVATE Qt6::Widgets Qt6::Charts)
