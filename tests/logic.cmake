# The logic libraries, without any window.
vd_add_test(test_accounts LIBS vd_accounts)
vd_add_test(test_scoringkey LIBS vd_questionnaire vd_data)
vd_add_test(test_session LIBS vd_questionnaire)
vd_add_test(test_ranking LIBS vd_results)
vd_add_test(test_resultrecord LIBS vd_results)
vd_add_test(test_readable LIBS vd_results)
vd_add_test(test_screenfit LIBS vd_ui)
vd_add_test(test_seatrules LIBS vd_seat)
# The school's roster and the counselor's account care, on both engines.
vd_add_test(test_roster LIBS vd_roster vd_report vd_seat)
