# The counselor's window: its table model and filters without a window, then
# the real window.
vd_add_test(test_counselormodel LIBS vd_counselor_model vd_report)
vd_add_test(test_counselorwindow GUI LIBS vd_counselor vd_accounts)
vd_add_test(test_counselorserver GUI LIBS vd_counselor)
