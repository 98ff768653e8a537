// The footer's update check and the web links. The check runs on a thread of its own
// (app/update), so the window answers while the server takes its time; its end arrives as the
// search message with smUpdateCheck.
#include "app/settings/Translations.h"
#include "app/window/MainFormSearchState_win.h"

namespace lw::app {

void TSearchState::FooterClicked() {
  const bool link = Form.lblFooter && Form.lblFooter->IsLink();
  switch (Footer.Click(link)) {
    case TUpdateFooter::caOpenWebsite:
      OpenURL(kWebsiteUrl);
      break;
    case TUpdateFooter::caCheck:
      UpdateCheck.Start(Form.Handle(), TMainForm::SearchMessage(), smUpdateCheck, VersionCheckUrl(UpdateServerOf(Form.Store())),
                        UpdateUserAgent(), Form.Folders().FTempDir, UpdateLimits);
      break;
    default:
      break;
  }
}

void TSearchState::OnUpdateCheckDone(LPARAM number) {
  if (number != UpdateCheck.Number()) return;
  const auto result = UpdateCheck.TakeResult();
  if (!result) return;
  const TUpdateOutcome o = UpdateReplyOutcome(result->Text);
  if (o.Found) {
    // The footer keeps its hand cursor: the next click opens the website.
    if (Form.lblFooter) Form.lblFooter->SetCaption(o.FooterText);
  } else {
    Form.MessageDlg(o.ErrorText, true);
  }
}

void TSearchState::OpenWebLink(const std::u16string& link) {
  if (link == u"lnkAboutForum")
    OpenURL(kFeedbackUrl);
  else
    OpenURL(kWebsiteUrl);
}

void TMainForm::lblFooterClick() { SearchState().FooterClicked(); }

void TMainForm::OnWebLinkClick(const std::u16string& link) { SearchState().OpenWebLink(link); }

}  // namespace lw::app
