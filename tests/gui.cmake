# Tests that drive the real window.
vd_add_test(test_mainwindow LIBS vd_gui)
vd_add_test(test_login LIBS vd_gui)
vd_add_test(test_questionnaire LIBS vd_gui)
vd_add_test(test_results LIBS vd_gui)
