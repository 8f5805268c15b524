# Tests that drive the real window.
vd_add_test(test_mainwindow GUI LIBS vd_app)
vd_add_test(test_login GUI LIBS vd_app vd_roster)
vd_add_test(test_questionnaire GUI LIBS vd_app)
vd_add_test(test_results GUI LIBS vd_app)
vd_add_test(test_resume GUI LIBS vd_app)
vd_add_test(test_seat GUI LIBS vd_app)
vd_add_test(test_seatwindow GUI LIBS vd_app)
vd_add_test(test_messagebox GUI LIBS vd_ui)
