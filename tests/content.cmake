# The program's own texts, pictures, icon and banner, seen through the window.
vd_add_test(test_content GUI LIBS vd_app)
target_compile_definitions(test_content PRIVATE VELDANTIS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# The faces and fontconfig rules the text is drawn with.
vd_add_test(test_typography LIBS vd_ui PkgConfig::FONTCONFIG)
