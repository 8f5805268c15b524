# The PDF report (checked with poppler-utils' pdftotext, pdffonts, pdfinfo).
vd_add_test(test_report LIBS vd_report)
vd_add_test(test_reportbuttons GUI LIBS vd_app)
